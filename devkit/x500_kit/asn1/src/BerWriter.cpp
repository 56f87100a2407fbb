/*
 * Encodes values as BER bytes. The typed methods prepare content octets and hand them to
 * element(), which puts the identifier and length() in front. Nested structures are built from the
 * inside out, by passing concatenated elements as content.
 */
#include "BerWriter.h"

QByteArray BerWriter::element(quint8 identifier, const QByteArray &content)
{
    QByteArray out;
    out.reserve(content.size() + 6);
    out.append(static_cast<char>(identifier));
    out.append(length(content.size()));
    out.append(content);
    return out;
}

QByteArray BerWriter::integer(qint64 value, quint8 identifier)
{
    // Big-endian two's complement without redundant leading octets.
    QByteArray content;
    quint64 bits = static_cast<quint64>(value);
    for (int i = 0; i < 8; ++i) {
        content.prepend(static_cast<char>(bits & 0xff));
        bits >>= 8;
    }
    // Drops a leading octet while it only repeats the sign bit of the next. 128 ends as 00 80,
    // because 80 alone would read as -128; -1 ends as ff.
    while (content.size() > 1) {
        const quint8 a = static_cast<quint8>(content.at(0));
        const quint8 b = static_cast<quint8>(content.at(1));
        if ((a == 0x00 && (b & 0x80) == 0) || (a == 0xff && (b & 0x80) != 0)) {
            content.remove(0, 1);
        } else {
            break;
        }
    }
    return element(identifier, content);
}

QByteArray BerWriter::boolean(bool value, quint8 identifier)
{
    return element(identifier, QByteArray(1, value ? char(0xff) : char(0x00)));
}

QByteArray BerWriter::octetString(const QByteArray &value, quint8 identifier)
{
    return element(identifier, value);
}

QByteArray BerWriter::sequence(const QByteArray &content, quint8 identifier)
{
    return element(identifier, content);
}

QByteArray BerWriter::length(qint64 size)
{
    if (size < 0x80) {
        return QByteArray(1, static_cast<char>(size));
    }
    QByteArray octets;
    quint64 rest = static_cast<quint64>(size);
    while (rest != 0) {
        octets.prepend(static_cast<char>(rest & 0xff));
        rest >>= 8;
    }
    // In the long form the first octet counts the ones after it: 300 gives 82 01 2c.
    octets.prepend(static_cast<char>(0x80 | octets.size()));
    return octets;
}
