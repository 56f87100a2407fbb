#include "TextMessageReadTimestamps.h"

#include <QStringList>

#include "serialization/ByteArrayReader.h"

TextMessageReadTimestamps TextMessageReadTimestamps::fromByteArray(const QByteArray &bytes)
{
    TextMessageReadTimestamps result;
    ByteArrayReader reader(&bytes);
    // A tail shorter than one whole pair is dropped: it cannot name a read.
    for (;;) {
        qint64 userId = 0;
        qint64 readUtcMillis = 0;
        if (!reader.readInt64(&userId) || !reader.readInt64(&readUtcMillis)) {
            break;
        }
        result.insert(userId, readUtcMillis);
    }
    return result;
}

QByteArray TextMessageReadTimestamps::toByteArray() const
{
    QByteArray bytes;
    bytes.reserve(m_readUtcMillisByUserId.size() * 16);
    for (auto it = m_readUtcMillisByUserId.cbegin(); it != m_readUtcMillisByUserId.cend(); ++it) {
        appendRawBytes(bytes, it.key());
        appendRawBytes(bytes, it.value());
    }
    return bytes;
}

QString TextMessageReadTimestamps::toString() const
{
    QStringList entries;
    entries.reserve(m_readUtcMillisByUserId.size());
    for (auto it = m_readUtcMillisByUserId.cbegin(); it != m_readUtcMillisByUserId.cend(); ++it) {
        entries.append(QString::number(it.key()) + QLatin1Char(':') + QString::number(it.value()));
    }
    return QStringLiteral("TextMessageReadTimestamps[") + entries.join(QStringLiteral(", "))
        + QLatin1Char(']');
}
