#pragma once

#include "FlatSet.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <map>
#include <unordered_map>
#include <vector>

class Storage;
class TextMessage;
class TextMessageDao;
class UnreadTextMessagesSummary;

namespace storage_cache_impl {

// Per user, the ids of the messages not read yet, by room.
//
// A held user has a set for every room the user is a member of, an empty one
// included, and for each room the sets of its held members are listed once
// found, so that a new message costs the room's held members and not every
// held user. Membership changes drop what they would make wrong, so the
// lists stay exact; a room's list is built from the membership cache when a
// write first needs it, which prepareRoom does before the write goes out.
class UnreadTextMessagesSummaryCache
{
public:
    UnreadTextMessagesSummaryCache(TextMessageDao *wrapped, Storage *storageCache);

    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId);

    // Finds the held members of the room if that is not known yet; called
    // before a write touching the room goes out, as it may read memberships.
    void prepareRoom(qint64 roomId);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void onTextMessagesRead(qint64 userId, const QList<qint64> &textMessageIds);
    void onRoomRead(qint64 roomId, qint64 userId);

    // A membership of the user appeared or went: its summary is loaded
    // again when next asked.
    void dropUser(qint64 userId);
    // The room has no members any more.
    void removeRoom(qint64 roomId);

    void clear();
    int size() const { return int(m_unreadByUserId.size()); }

    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray &bytes);

private:
    // Room id to the user's unread ids there; the nodes stay in place, so the
    // room lists can point at the sets.
    using UnreadByRoomId = std::map<qint64, FlatSet<qint64>>;

    struct HeldMember
    {
        qint64 userId;
        FlatSet<qint64> *unreadIds;
    };

    void addToRoomList(qint64 userId, qint64 roomId, FlatSet<qint64> *unreadIds);
    const std::vector<HeldMember> *roomList(qint64 roomId) const;

    TextMessageDao *m_wrapped;
    Storage *m_storageCache;
    std::unordered_map<qint64, UnreadByRoomId> m_unreadByUserId;
    // Present for a room only once it lists every held member of it.
    std::unordered_map<qint64, std::vector<HeldMember>> m_heldMembersByRoomId;
};

} // namespace storage_cache_impl
