/*
 * Reads untagged little-endian numbers at a moving position and offers the matching appends, so
 * both sides must agree on order and widths.
 */
#include "ByteArrayReader.h"

#include <QtEndian>

ByteArrayReader::ByteArrayReader(const QByteArray *bytes)
    : m_bytes(bytes)
{ }

qint64 ByteArrayReader::bytesAvailable() const
{
    // Clamped at 0 in case the array has become shorter than the position.
    const qint64 available = m_bytes->size() - m_position;
    return available > 0 ? available : 0;
}

quint16 ByteArrayReader::readUInt16()
{
    // A stored 0 gives the same result, so check bytesAvailable first where that matters.
    if (bytesAvailable() < 2) {
        return 0;
    }
    const quint16 value = qFromLittleEndian<quint16>(m_bytes->constData() + m_position);
    m_position += 2;
    return value;
}

qint64 ByteArrayReader::readInt64()
{
    // The other overload leaves its target alone on failure, so this 0 is what a short read
    // returns.
    qint64 value = 0;
    readInt64(&value);
    return value;
}

bool ByteArrayReader::readInt64(qint64 *out)
{
    if (bytesAvailable() < 8) {
        return false;
    }
    *out = qFromLittleEndian<qint64>(m_bytes->constData() + m_position);
    m_position += 8;
    return true;
}

namespace {

template<typename T>
void appendLittleEndian(QByteArray &target, T value)
{
    const qsizetype at = target.size();
    target.resize(at + qsizetype(sizeof(T)));
    // data() is called after the resize, which may have moved the buffer.
    qToLittleEndian<T>(value, target.data() + at);
}

} // namespace

void appendRawBytes(QByteArray &target, const QByteArray &value)
{
    target.append(value);
}

void appendRawBytes(QByteArray &target, qint8 value)
{
    target.append(char(value));
}

void appendRawBytes(QByteArray &target, quint8 value)
{
    target.append(char(value));
}

void appendRawBytes(QByteArray &target, qint16 value)
{
    appendLittleEndian(target, value);
}

void appendRawBytes(QByteArray &target, quint16 value)
{
    appendLittleEndian(target, value);
}

void appendRawBytes(QByteArray &target, qint64 value)
{
    appendLittleEndian(target, value);
}

// In base 16, 10 and 255 give "a,ff"; an empty list gives an empty text.
QString joinNumbers(const QList<qint64> &numbers, int base)
{
    QString text;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            text += QLatin1Char(',');
        }
        text += QString::number(numbers.at(i), base);
    }
    return text;
}
