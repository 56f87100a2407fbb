/*
 * Declares stateless encoders that return finished byte arrays, so the output of one call can be
 * content for another. The identifier parameter lets a caller put a context or application tag in
 * place of the universal one, with the content encoded the same way.
 */
#pragma once

#include <QByteArray>

// Builds BER elements with single-octet identifiers and the shortest
// definite length form.
class BerWriter
{
public:
    enum Identifier : quint8 {
        Boolean = 0x01,
        Integer = 0x02,
        OctetString = 0x04,
        Null = 0x05,
        Enumerated = 0x0a,
        Sequence = 0x30,
        Set = 0x31,
    };

    static QByteArray element(quint8 identifier, const QByteArray &content);
    static QByteArray integer(qint64 value, quint8 identifier = Integer);
    static QByteArray boolean(bool value, quint8 identifier = Boolean);
    static QByteArray octetString(const QByteArray &value, quint8 identifier = OctetString);
    static QByteArray sequence(const QByteArray &content, quint8 identifier = Sequence);
    static QByteArray length(qint64 size);
};
