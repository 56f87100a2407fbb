#include "UnreadTextMessagesSummary.h"

#include <QDebug>

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

UnreadTextMessagesSummary::UnreadTextMessagesSummary(
    qint64 userId, const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIdsByRoomId)
    : m_isNull(false)
    , m_userId(userId)
    , m_unreadTextMessageIdsByRoomId(unreadTextMessageIdsByRoomId)
{ }

UnreadTextMessagesSummary UnreadTextMessagesSummary::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return UnreadTextMessagesSummary();
    }
    ArgReader reader(bytes);
    const qint64 userId = reader.readInt64();
    QMap<qint64, FlatSet<qint64>> unreadByRoomId;
    while (reader.hasNext()) {
        const qint64 roomId = reader.readInt64();
        const FlatSet<qint64> ids(reader.readInt64Vector());
        if (reader.hasError()) {
            break;
        }
        unreadByRoomId.insert(unreadByRoomId.cend(), roomId, ids);
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return UnreadTextMessagesSummary();
    }
    return UnreadTextMessagesSummary(userId, unreadByRoomId);
}

QByteArray UnreadTextMessagesSummary::toByteArray() const
{
    if (m_isNull) {
        return QByteArray();
    }
    ArgList args;
    args.addInt64(m_userId);
    for (auto it = m_unreadTextMessageIdsByRoomId.cbegin();
         it != m_unreadTextMessageIdsByRoomId.cend(); ++it) {
        args.addInt64(it.key());
        args.addInt64Vector(it.value().values());
    }
    return args.toByteArray();
}

bool UnreadTextMessagesSummary::operator==(const UnreadTextMessagesSummary &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId
        && m_unreadTextMessageIdsByRoomId == other.m_unreadTextMessageIdsByRoomId;
}
