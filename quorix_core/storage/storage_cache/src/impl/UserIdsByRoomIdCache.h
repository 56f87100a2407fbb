#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// Per room, the ascending ids of the users who wrote messages in it.
class UserIdsByRoomIdCache
{
public:
    explicit UserIdsByRoomIdCache(TextMessageDao *wrapped);

    QList<qint64> userIds(qint64 roomId);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void clear();
    int size() const { return int(m_userIdsByRoomId.size()); }

private:
    TextMessageDao *m_wrapped;
    QHash<qint64, QList<qint64>> m_userIdsByRoomId;
};

} // namespace storage_cache_impl
