#pragma once

#include "FlatSet.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QtGlobal>

class Storage;
class TextMessage;
class TextMessageDao;
class UnreadTextMessagesSummary;

namespace storage_cache_impl {

// Per user, the ids of the messages not read yet, by room. A held user's
// rooms are always rooms the user is a member of: membership changes drop
// what they would make wrong. The change operations take the sorted member
// ids of the message's room, read before the write went out, so that a new
// message costs the room's members and not every held user.
class UnreadTextMessagesSummaryCache
{
public:
    UnreadTextMessagesSummaryCache(TextMessageDao *wrapped, Storage *storageCache);

    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId);

    // The sorted member ids of a room, from the membership cache; empty
    // without a lookup while no user is held, as nothing would use them.
    QList<qint64> roomMemberIds(qint64 roomId);

    void onTextMessageInserted(const TextMessage &textMessage, const QList<qint64> &roomMemberIds);
    void onTextMessageUpdated(const TextMessage &textMessage, const QList<qint64> &roomMemberIds,
                              const TextMessage &oldTextMessage,
                              const QList<qint64> &oldRoomMemberIds);
    void onTextMessageDeleted(const TextMessage &textMessage, const QList<qint64> &roomMemberIds);

    void onTextMessagesRead(qint64 userId, const QList<qint64> &textMessageIds);
    void onRoomRead(qint64 roomId, qint64 userId);

    // A membership of the user appeared or went: its summary is loaded
    // again when next asked.
    void dropUser(qint64 userId);
    // The room has no members any more.
    void removeRoom(qint64 roomId);

    void clear();
    int size() const { return int(m_unreadByUserId.size()); }
    bool isEmpty() const { return m_unreadByUserId.isEmpty(); }

    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray &bytes);

private:
    using UnreadByRoomId = QMap<qint64, FlatSet<qint64>>;

    // Calls visit(userId, unreadByRoomId) for every held user among the
    // member ids, walking whichever side is smaller.
    template<typename Visit>
    void forHeldMembers(const QList<qint64> &memberIds, Visit visit);

    TextMessageDao *m_wrapped;
    Storage *m_storageCache;
    QHash<qint64, UnreadByRoomId> m_unreadByUserId;
};

} // namespace storage_cache_impl
