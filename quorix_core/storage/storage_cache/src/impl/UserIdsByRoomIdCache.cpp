#include "impl/UserIdsByRoomIdCache.h"

#include "TextMessage.h"
#include "TextMessageDao.h"

#include <algorithm>

namespace storage_cache_impl {

UserIdsByRoomIdCache::UserIdsByRoomIdCache(TextMessageDao *wrapped)
    : m_wrapped(wrapped)
{ }

QList<qint64> UserIdsByRoomIdCache::userIds(qint64 roomId)
{
    const auto it = m_userIdsByRoomId.constFind(roomId);
    if (it != m_userIdsByRoomId.cend()) {
        return it.value();
    }
    const QList<qint64> loaded = m_wrapped->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
    m_userIdsByRoomId.insert(roomId, loaded);
    return loaded;
}

void UserIdsByRoomIdCache::onTextMessageInserted(const TextMessage &textMessage)
{
    // A room not held is left to its first read, which sees the new message
    // anyway: the write path then reads nothing and cannot fail half-way.
    const auto it = m_userIdsByRoomId.find(textMessage.roomId());
    if (it == m_userIdsByRoomId.end()) {
        return;
    }
    QList<qint64> &userIds = it.value();
    const qint64 userId = textMessage.userId();
    const auto position = std::lower_bound(userIds.cbegin(), userIds.cend(), userId);
    if (position == userIds.cend() || *position != userId) {
        userIds.insert(position - userIds.cbegin(), userId);
    }
}

void UserIdsByRoomIdCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    // The author may have no message left in the room.
    m_userIdsByRoomId.remove(textMessage.roomId());
}

void UserIdsByRoomIdCache::onTextMessageUpdated(const TextMessage &textMessage,
                                                const TextMessage &oldTextMessage)
{
    if (textMessage.hasSameIds(oldTextMessage)) {
        return;
    }
    m_userIdsByRoomId.remove(oldTextMessage.roomId());
    onTextMessageInserted(textMessage);
}

void UserIdsByRoomIdCache::clear()
{
    m_userIdsByRoomId.clear();
}

} // namespace storage_cache_impl
