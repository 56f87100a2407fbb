#include "impl/UnreadTextMessagesSummaryCache.h"

#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "UnreadTextMessagesSummary.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <algorithm>

namespace storage_cache_impl {

UnreadTextMessagesSummaryCache::UnreadTextMessagesSummaryCache(TextMessageDao *wrapped,
                                                               Storage *storageCache)
    : m_wrapped(wrapped)
    , m_storageCache(storageCache)
{ }

UnreadTextMessagesSummary
UnreadTextMessagesSummaryCache::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    const auto it = m_unreadByUserId.constFind(userId);
    if (it != m_unreadByUserId.cend()) {
        return UnreadTextMessagesSummary(userId, it.value());
    }
    // Installed only once the load returned: a failed load leaves no empty
    // entry that later reads would take for "everything read".
    const UnreadTextMessagesSummary loaded = m_wrapped->unreadTextMessagesSummaryByUserId(userId);
    m_unreadByUserId.insert(userId, loaded.unreadTextMessageIdsByRoomId());
    return UnreadTextMessagesSummary(userId, loaded.unreadTextMessageIdsByRoomId());
}

QList<qint64> UnreadTextMessagesSummaryCache::roomMemberIds(qint64 roomId)
{
    if (m_unreadByUserId.isEmpty()) {
        return QList<qint64>();
    }
    return m_storageCache->userToRoomRelationDao()
        ->selectUserToRoomRelationsByRoomId(roomId)
        .userIds();
}

template<typename Visit>
void UnreadTextMessagesSummaryCache::forHeldMembers(const QList<qint64> &memberIds, Visit visit)
{
    if (m_unreadByUserId.size() < memberIds.size()) {
        for (auto it = m_unreadByUserId.begin(); it != m_unreadByUserId.end(); ++it) {
            if (std::binary_search(memberIds.cbegin(), memberIds.cend(), it.key())) {
                visit(it.key(), it.value());
            }
        }
        return;
    }
    for (const qint64 userId : memberIds) {
        const auto it = m_unreadByUserId.find(userId);
        if (it != m_unreadByUserId.end()) {
            visit(userId, it.value());
        }
    }
}

void UnreadTextMessagesSummaryCache::onTextMessageInserted(const TextMessage &textMessage,
                                                           const QList<qint64> &roomMemberIds)
{
    const qint64 roomId = textMessage.roomId();
    const qint64 textMessageId = textMessage.textMessageId();
    const TextMessageReadTimestamps &readers = textMessage.properties().textMessageReadTimestamps();
    forHeldMembers(roomMemberIds, [&](qint64 userId, UnreadByRoomId &unreadByRoomId) {
        if (!readers.contains(userId)) {
            unreadByRoomId[roomId].insert(textMessageId);
            return;
        }
        // Only this room's set can have become empty; the others were not
        // touched.
        const auto room = unreadByRoomId.find(roomId);
        if (room != unreadByRoomId.end()) {
            room->remove(textMessageId);
            if (room->isEmpty()) {
                unreadByRoomId.erase(room);
            }
        }
    });
}

void UnreadTextMessagesSummaryCache::onTextMessageDeleted(const TextMessage &textMessage,
                                                          const QList<qint64> &roomMemberIds)
{
    // A held user who has the room is a member of it, so the members reach
    // every set the message can be in.
    const qint64 roomId = textMessage.roomId();
    const qint64 textMessageId = textMessage.textMessageId();
    forHeldMembers(roomMemberIds, [&](qint64, UnreadByRoomId &unreadByRoomId) {
        const auto room = unreadByRoomId.find(roomId);
        if (room == unreadByRoomId.end()) {
            return;
        }
        room->remove(textMessageId);
        if (room->isEmpty()) {
            unreadByRoomId.erase(room);
        }
    });
}

void UnreadTextMessagesSummaryCache::onTextMessageUpdated(const TextMessage &textMessage,
                                                          const QList<qint64> &roomMemberIds,
                                                          const TextMessage &oldTextMessage,
                                                          const QList<qint64> &oldRoomMemberIds)
{
    onTextMessageDeleted(oldTextMessage, oldRoomMemberIds);
    onTextMessageInserted(textMessage, roomMemberIds);
}

void UnreadTextMessagesSummaryCache::onTextMessagesRead(qint64 userId,
                                                        const QList<qint64> &textMessageIds)
{
    const auto user = m_unreadByUserId.find(userId);
    if (user == m_unreadByUserId.end()) {
        return;
    }
    UnreadByRoomId &unreadByRoomId = user.value();
    for (auto room = unreadByRoomId.begin(); room != unreadByRoomId.end();) {
        for (const qint64 textMessageId : textMessageIds) {
            room->remove(textMessageId);
        }
        if (room->isEmpty()) {
            room = unreadByRoomId.erase(room);
        } else {
            ++room;
        }
    }
}

void UnreadTextMessagesSummaryCache::onRoomRead(qint64 roomId, qint64 userId)
{
    const auto user = m_unreadByUserId.find(userId);
    if (user != m_unreadByUserId.end()) {
        user->remove(roomId);
    }
}

void UnreadTextMessagesSummaryCache::dropUser(qint64 userId)
{
    m_unreadByUserId.remove(userId);
}

void UnreadTextMessagesSummaryCache::removeRoom(qint64 roomId)
{
    for (auto it = m_unreadByUserId.begin(); it != m_unreadByUserId.end(); ++it) {
        it->remove(roomId);
    }
}

void UnreadTextMessagesSummaryCache::clear()
{
    m_unreadByUserId.clear();
}

QByteArray UnreadTextMessagesSummaryCache::toByteArray() const
{
    ArgList args;
    for (auto it = m_unreadByUserId.cbegin(); it != m_unreadByUserId.cend(); ++it) {
        args.addByteArray(UnreadTextMessagesSummary(it.key(), it.value()).toByteArray());
    }
    return args.toByteArray();
}

bool UnreadTextMessagesSummaryCache::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    QHash<qint64, UnreadByRoomId> loaded;
    while (reader.hasNext()) {
        const QByteArray item = reader.readByteArray();
        if (reader.hasError()) {
            break;
        }
        const UnreadTextMessagesSummary summary = UnreadTextMessagesSummary::fromByteArray(item);
        if (summary.isNull()) {
            return false;
        }
        loaded.insert(summary.userId(), summary.unreadTextMessageIdsByRoomId());
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    m_unreadByUserId = loaded;
    return true;
}

} // namespace storage_cache_impl
