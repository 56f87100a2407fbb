#pragma once

#include <QByteArray>

// One message on a TCP stream: the signature "XPDEVDF:", an int32 data
// length, an int32 checksum of the data, and the data.
class DataFrame
{
public:
    static constexpr int kDefaultMaxDataLength = 8388608;
    static constexpr int kHeaderSize = 16;

    // The null frame.
    DataFrame();
    explicit DataFrame(const QByteArray &data);

    bool isNull() const { return m_isNull; }
    QByteArray data() const { return m_data; }
    QByteArray toByteArray() const;

    // Takes the next complete, intact frame off the front of the buffer.
    // Garbage before a signature, impossible lengths and frames with a wrong
    // checksum are dropped on the way, each kind with one critical log line
    // per call that counts what went. Returns the null frame when no complete
    // frame is left; the incomplete rest stays, in an allocation not much
    // larger than itself.
    static DataFrame readFrom(QByteArray *buffer, int maxDataLength = kDefaultMaxDataLength);

    static const QByteArray &signature();
    // h = h * 31 + byte over the data bytes taken as signed, wrapping at 32 bits.
    static qint32 checksum(const char *data, qsizetype size);
    static qint32 checksum(const QByteArray &data)
    {
        return checksum(data.constData(), data.size());
    }

private:
    bool m_isNull;
    QByteArray m_data;
};
