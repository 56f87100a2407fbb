/*
 * Keeps, for each user loaded so far, the unread message ids of each room, and updates them as
 * messages come, change, go or are read. A second index lists for each room the held members with
 * pointers straight to their sets, so one message reaches all of them without a membership query.
 * Rooms are listed lazily: prepareRoom builds the list before a write, and the change methods use
 * it afterwards. Since the index points into the user data, whatever removes a set must take its
 * pointers out first.
 */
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
#include <QHash>
#include <QMap>
#include <algorithm>

namespace storage_cache_impl {

namespace {

// Held data keeps empty sets for rooms where everything is read, but a summary leaves those out:
// rooms 3 with no ids and 5 with ids 10 and 11 give only room 5.
QMap<qint64, FlatSet<qint64>> nonEmptyRooms(const std::map<qint64, FlatSet<qint64>> &unreadByRoomId)
{
    QMap<qint64, FlatSet<qint64>> rooms;
    for (const auto &[roomId, unreadIds] : unreadByRoomId) {
        if (!unreadIds.isEmpty()) {
            // The std::map is walked in ascending room id, so the end is always the right
            // insertion hint.
            rooms.insert(rooms.cend(), roomId, unreadIds);
        }
    }
    return rooms;
}

} // namespace

UnreadTextMessagesSummaryCache::UnreadTextMessagesSummaryCache(TextMessageDao *wrapped,
                                                               Storage *storageCache)
    : m_wrapped(wrapped)
    , m_storageCache(storageCache)
{ }

UnreadTextMessagesSummary
UnreadTextMessagesSummaryCache::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    // A held user is answered without any query, even when all the sets are empty: that means
    // everything is read, while a missing entry means not loaded.
    const auto held = m_unreadByUserId.find(userId);
    if (held != m_unreadByUserId.end()) {
        return UnreadTextMessagesSummary(userId, nonEmptyRooms(held->second));
    }
    // Both reads first: a failed load leaves no entry that later reads would
    // take for "everything read".
    const UnreadTextMessagesSummary loaded = m_wrapped->unreadTextMessagesSummaryByUserId(userId);
    const QList<qint64> memberRoomIds = m_storageCache->userToRoomRelationDao()
                                            ->selectUserToRoomRelationsByUserId(userId)
                                            .roomIds();
    UnreadByRoomId &unreadByRoomId = m_unreadByUserId[userId];
    // Each membership gets a set, even an empty one, so the next message in that room has
    // somewhere to go. If the user is in rooms 1 and 2 and only 40 in room 2 is unread, room 1 is
    // held empty and room 2 holds 40.
    for (const qint64 roomId : memberRoomIds) {
        unreadByRoomId[roomId];
    }
    const QMap<qint64, FlatSet<qint64>> &loadedRooms = loaded.unreadTextMessageIdsByRoomId();
    for (auto it = loadedRooms.cbegin(); it != loadedRooms.cend(); ++it) {
        unreadByRoomId[it.key()] = it.value();
    }
    // Rooms already listed must learn of this user now, because prepareRoom does not build a list
    // twice. The pointers stay good as other rooms are added, since std::map does not move its
    // elements.
    for (auto &[roomId, unreadIds] : unreadByRoomId) {
        addToRoomList(userId, roomId, &unreadIds);
    }
    return UnreadTextMessagesSummary(userId, loadedRooms);
}

void UnreadTextMessagesSummaryCache::addToRoomList(qint64 userId, qint64 roomId,
                                                   FlatSet<qint64> *unreadIds)
{
    // A room not listed yet is listed in full when a write first needs it.
    const auto list = m_heldMembersByRoomId.find(roomId);
    if (list != m_heldMembersByRoomId.end()) {
        list->second.push_back(HeldMember {userId, unreadIds});
    }
}

// Null means the room was never prepared; an empty list means it was, with no member held. The
// pointer is good only until the lists change.
const std::vector<UnreadTextMessagesSummaryCache::HeldMember> *
UnreadTextMessagesSummaryCache::roomList(qint64 roomId) const
{
    const auto list = m_heldMembersByRoomId.find(roomId);
    return list == m_heldMembersByRoomId.end() ? nullptr : &list->second;
}

void UnreadTextMessagesSummaryCache::prepareRoom(qint64 roomId)
{
    // With no user held there is nothing to keep current, so the membership query is saved. A room
    // that is already listed is kept up to date by addToRoomList and dropUser.
    if (m_unreadByUserId.empty() || m_heldMembersByRoomId.count(roomId) > 0) {
        return;
    }
    const UserToRoomRelationList relations
        = m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId);
    std::vector<HeldMember> members;
    for (const UserToRoomRelation &relation : relations) {
        const auto held = m_unreadByUserId.find(relation.userId());
        if (held != m_unreadByUserId.end()) {
            // Users restored from a snapshot know only their rooms with
            // unread messages; membership says they belong here too.
            members.push_back(HeldMember {relation.userId(), &held->second[roomId]});
        }
    }
    // The list is stored even when it is empty, so later writes in the room skip the query and
    // users loaded later are still added to it.
    m_heldMembersByRoomId.emplace(roomId, std::move(members));
}

void UnreadTextMessagesSummaryCache::onTextMessageInserted(const TextMessage &textMessage)
{
    const std::vector<HeldMember> *members = roomList(textMessage.roomId());
    if (!members) {
        // prepareRoom found nobody held then; nobody can have been loaded
        // since, unless the room list went with a clear.
        return;
    }
    const qint64 textMessageId = textMessage.textMessageId();
    const TextMessageReadTimestamps &readers = textMessage.properties().textMessageReadTimestamps();
    // With members 1, 2 and 3 held and message 50 already read by 1, the id goes into the sets of
    // 2 and 3 and is taken out of the set of 1.
    for (const HeldMember &member : *members) {
        if (readers.contains(member.userId)) {
            member.unreadIds->remove(textMessageId);
        } else {
            member.unreadIds->insert(textMessageId);
        }
    }
}

void UnreadTextMessagesSummaryCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    const std::vector<HeldMember> *members = roomList(textMessage.roomId());
    if (!members) {
        return;
    }
    // The id is taken from each held member's set whether or not they had read the message.
    for (const HeldMember &member : *members) {
        member.unreadIds->remove(textMessage.textMessageId());
    }
}

void UnreadTextMessagesSummaryCache::onTextMessageUpdated(const TextMessage &textMessage,
                                                          const TextMessage &oldTextMessage)
{
    // The old version goes first. In the same room, the other order would remove the id that was
    // just added; with a change of room, the id leaves the old room's sets and enters the new
    // one's.
    onTextMessageDeleted(oldTextMessage);
    onTextMessageInserted(textMessage);
}

void UnreadTextMessagesSummaryCache::onTextMessagesRead(qint64 userId,
                                                        const QList<qint64> &textMessageIds)
{
    // A user who is not held needs no update, because the next request loads the marks from the
    // database.
    const auto held = m_unreadByUserId.find(userId);
    if (held == m_unreadByUserId.end()) {
        return;
    }
    // The ids come without their rooms, so each one is tried in every room held for the user.
    for (auto &[roomId, unreadIds] : held->second) {
        for (const qint64 textMessageId : textMessageIds) {
            unreadIds.remove(textMessageId);
        }
    }
}

void UnreadTextMessagesSummaryCache::onRoomRead(qint64 roomId, qint64 userId)
{
    const auto held = m_unreadByUserId.find(userId);
    if (held == m_unreadByUserId.end()) {
        return;
    }
    // The set stays: the user is still a member and gets the next message.
    const auto room = held->second.find(roomId);
    if (room != held->second.end()) {
        // Assigned in place, so pointers to this set in the room's member list stay valid.
        room->second = FlatSet<qint64>();
    }
}

void UnreadTextMessagesSummaryCache::dropUser(qint64 userId)
{
    const auto held = m_unreadByUserId.find(userId);
    if (held == m_unreadByUserId.end()) {
        return;
    }
    // The room lists point into this user's sets, so those entries have to go before the sets do.
    // The user's own rooms are the only lists to visit, as each pointer was taken from one of
    // them.
    for (const auto &[roomId, unreadIds] : held->second) {
        const auto list = m_heldMembersByRoomId.find(roomId);
        if (list == m_heldMembersByRoomId.end()) {
            continue;
        }
        std::vector<HeldMember> &members = list->second;
        members.erase(
            std::remove_if(members.begin(), members.end(),
                           [&](const HeldMember &member) { return member.userId == userId; }),
            members.end());
    }
    m_unreadByUserId.erase(held);
}

void UnreadTextMessagesSummaryCache::removeRoom(qint64 roomId)
{
    // The list goes before the sets it points to. Should the room be written to again, prepareRoom
    // builds a new one.
    m_heldMembersByRoomId.erase(roomId);
    for (auto &[userId, unreadByRoomId] : m_unreadByUserId) {
        unreadByRoomId.erase(roomId);
    }
}

void UnreadTextMessagesSummaryCache::clear()
{
    // Pointers first, then the sets they refer to.
    m_heldMembersByRoomId.clear();
    m_unreadByUserId.clear();
}

QByteArray UnreadTextMessagesSummaryCache::toByteArray() const
{
    ArgList args;
    // One item per held user, including users with nothing unread, so that they count as loaded
    // after a restore.
    for (const auto &[userId, unreadByRoomId] : m_unreadByUserId) {
        args.addByteArray(
            UnreadTextMessagesSummary(userId, nonEmptyRooms(unreadByRoomId)).toByteArray());
    }
    return args.toByteArray();
}

bool UnreadTextMessagesSummaryCache::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    // Everything is gathered here first, so a payload refused halfway leaves the held data as it
    // was.
    QHash<qint64, QMap<qint64, FlatSet<qint64>>> loaded;
    while (reader.hasNext()) {
        const QByteArray item = reader.readByteArray();
        if (reader.hasError()) {
            break;
        }
        const UnreadTextMessagesSummary summary = UnreadTextMessagesSummary::fromByteArray(item);
        if (summary.isNull()) {
            return false;
        }
        // Should a user appear twice, the later item replaces the earlier one.
        loaded.insert(summary.userId(), summary.unreadTextMessageIdsByRoomId());
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    // The rooms without unread messages are not saved; the room lists are
    // built from memberships as writes need them.
    clear();
    for (auto user = loaded.cbegin(); user != loaded.cend(); ++user) {
        // The entry is created even for a user without rooms, which keeps them held with
        // everything read.
        UnreadByRoomId &unreadByRoomId = m_unreadByUserId[user.key()];
        for (auto room = user->cbegin(); room != user->cend(); ++room) {
            unreadByRoomId.emplace(room.key(), room.value());
        }
    }
    return true;
}

} // namespace storage_cache_impl
