#include "impl/UserToRoomRelationCache.h"

#include "impl/MembershipChangeListener.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace storage_cache_impl {

UserToRoomRelationCache::UserToRoomRelationCache(UserToRoomRelationDao *wrapped)
    : m_wrapped(wrapped)
{ }

void UserToRoomRelationCache::setMembershipChangeListener(MembershipChangeListener *listener)
{
    m_membershipChangeListener = listener;
}

void UserToRoomRelationCache::insertUserToRoomRelation(const UserToRoomRelation &relation)
{
    m_wrapped->insertUserToRoomRelation(relation);
    clear();
    if (m_membershipChangeListener) {
        m_membershipChangeListener->onMembershipInserted(relation.userId(), relation.roomId());
    }
}

void UserToRoomRelationCache::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    // Only the properties change, which nothing derived depends on.
    m_wrapped->updateUserToRoomRelation(relation);
    clear();
}

void UserToRoomRelationCache::deleteAllUserToRoomRelationsByUserId(qint64 userId)
{
    m_wrapped->deleteAllUserToRoomRelationsByUserId(userId);
    clear();
    if (m_membershipChangeListener) {
        m_membershipChangeListener->onAllMembershipsOfUserDeleted(userId);
    }
}

void UserToRoomRelationCache::deleteAllUserToRoomRelationsByRoomId(qint64 roomId)
{
    m_wrapped->deleteAllUserToRoomRelationsByRoomId(roomId);
    clear();
    if (m_membershipChangeListener) {
        m_membershipChangeListener->onAllMembershipsOfRoomDeleted(roomId);
    }
}

void UserToRoomRelationCache::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                        qint64 roomId)
{
    m_wrapped->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    clear();
    if (m_membershipChangeListener) {
        m_membershipChangeListener->onMembershipDeleted(userId, roomId);
    }
}

UserToRoomRelationList UserToRoomRelationCache::selectUserToRoomRelationsByUserId(qint64 userId)
{
    const auto held = m_byUserIdCache.constFind(userId);
    if (held != m_byUserIdCache.cend()) {
        return *held;
    }
    const UserToRoomRelationList relations = m_wrapped->selectUserToRoomRelationsByUserId(userId);
    m_byUserIdCache.insert(userId, relations);
    return relations;
}

UserToRoomRelationList UserToRoomRelationCache::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    const auto held = m_byRoomIdCache.constFind(roomId);
    if (held != m_byRoomIdCache.cend()) {
        return *held;
    }
    const UserToRoomRelationList relations = m_wrapped->selectUserToRoomRelationsByRoomId(roomId);
    m_byRoomIdCache.insert(roomId, relations);
    return relations;
}

UserToRoomRelationList
UserToRoomRelationCache::selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds)
{
    UserToRoomRelationMap byUserIdAndRoomId;
    for (const qint64 roomId : roomIds) {
        const UserToRoomRelationList relations = selectUserToRoomRelationsByRoomId(roomId);
        for (const UserToRoomRelation &relation : relations) {
            byUserIdAndRoomId.insert(qMakePair(relation.userId(), relation.roomId()), relation);
        }
    }
    UserToRoomRelationList result;
    result.reserve(byUserIdAndRoomId.size());
    for (const UserToRoomRelation &relation : std::as_const(byUserIdAndRoomId)) {
        result.append(relation);
    }
    return result;
}

UserToRoomRelationMap UserToRoomRelationCache::selectAllUserToRoomRelations()
{
    return m_wrapped->selectAllUserToRoomRelations();
}

UserToRoomRelation UserToRoomRelationCache::findUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                                    qint64 roomId)
{
    const QPair<qint64, qint64> key(userId, roomId);
    const auto held = m_byUserIdAndRoomIdCache.constFind(key);
    if (held != m_byUserIdAndRoomIdCache.cend()) {
        return *held;
    }
    const UserToRoomRelation relation
        = m_wrapped->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    // Kept under its own pair: a relation that was not found is asked for
    // again next time.
    m_byUserIdAndRoomIdCache.insert(qMakePair(relation.userId(), relation.roomId()), relation);
    return m_byUserIdAndRoomIdCache.value(key);
}

FlatSet<qint64> UserToRoomRelationCache::userIdsByMutualRooms(qint64 userId)
{
    const auto held = m_userIdsByMutualRoomsCache.constFind(userId);
    if (held != m_userIdsByMutualRoomsCache.cend()) {
        return *held;
    }
    const FlatSet<qint64> userIds = m_wrapped->userIdsByMutualRooms(userId);
    m_userIdsByMutualRoomsCache.insert(userId, userIds);
    return userIds;
}

void UserToRoomRelationCache::clear()
{
    m_byUserIdAndRoomIdCache.clear();
    m_userIdsByMutualRoomsCache.clear();
    m_byUserIdCache.clear();
    m_byRoomIdCache.clear();
}

QString UserToRoomRelationCache::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::UserToRoomRelationCache::toString")));
    builder.add(QStringLiteral("m_byUserIdAndRoomIdCache.size()"),
                qint64(m_byUserIdAndRoomIdCache.size()));
    builder.add(QStringLiteral("m_userIdsByMutualRoomsCache.size()"),
                qint64(m_userIdsByMutualRoomsCache.size()));
    builder.add(QStringLiteral("m_byUserIdCache.size()"), qint64(m_byUserIdCache.size()));
    builder.add(QStringLiteral("m_byRoomIdCache.size()"), qint64(m_byRoomIdCache.size()));
    return builder.toString();
}

} // namespace storage_cache_impl
