#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads raw little-endian numbers without tags from a byte array that the
// caller keeps alive and unchanged. A read past the end gives 0 (or false)
// and does not move.
class ByteArrayReader
{
public:
    explicit ByteArrayReader(const QByteArray *bytes);

    qint64 bytesAvailable() const;
    quint16 readUInt16();
    qint64 readInt64();
    bool readInt64(qint64 *out);

private:
    const QByteArray *m_bytes;
    qint64 m_position = 0;
};

// Raw appends without prefix or tag; the reader must know the layout.
void appendRawBytes(QByteArray &target, const QByteArray &value);
void appendRawBytes(QByteArray &target, qint8 value);
void appendRawBytes(QByteArray &target, quint8 value);
void appendRawBytes(QByteArray &target, qint16 value);
void appendRawBytes(QByteArray &target, quint16 value);
void appendRawBytes(QByteArray &target, qint64 value);

// "1,-2,30": the numbers in the base, separated by "," without blanks.
QString joinNumbers(const QList<qint64> &numbers, int base = 10);
