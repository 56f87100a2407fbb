#pragma once

#include <QByteArray>

class ByteArrayUtil
{
public:
    // Two hexadecimal digits per byte; false (and a critical log line) for an
    // odd length or a pair that is not a number.
    static bool fromHex(const QByteArray &hexEncoded, QByteArray *out);
    // Bytes from the operating system's cryptographically secure source: they
    // become session ids, tokens and keys.
    static QByteArray random(int count);
};
