/*
 * Turns user and room ids into connections in two steps: the session lookup gives the session ids,
 * and the pool gives each session's newest connection. Room lists go into the pool's cache under a
 * stamp, together with the delivery plans grouped from them, so repeated sends to an unchanged
 * room skip both steps. Any change of connections, sessions or memberships alters the stamp and
 * makes the next lookup build the room again. Both room sends encode the message once and hand
 * that one frame to the kept plan.
 */
#include "TcpConnectionFinder.h"

#include <QSet>

#include <memory>

#include "Engine.h"
#include "FlatSet.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserSessionLookup.h"
#include "UserToRoomRelationEngine.h"
#include "impl/RoomConnectionCache.h"
#include "impl/SendableFrame.h"
#include "impl/TcpConnectionDeliveryPlan.h"
#include "impl/TcpConnectionSet.h"

using client_server_protocol::NetworkMessage;
using tcp_connection_impl::RoomConnectionCache;
using tcp_connection_impl::TcpConnectionDeliveryPlan;
using tcp_connection_impl::TcpConnectionSet;

namespace {

// The room as kept by the pool, built first when nothing is kept under the
// present stamp.
RoomConnectionCache::Room *keptRoom(const TcpConnectionFinder &finder,
                                    const TcpConnectionPool *connectionPool,
                                    const UserSessionLookup *userSessions, Engine *engine,
                                    qint64 roomId)
{
    // Taken before the list is built: a change while building it makes the
    // next lookup build it again.
    const UserToRoomRelationEngine *memberships = engine->userToRoomRelationEngine();
    // The lookup and the membership engine are stamped by address as well as by version, since
    // equal numbers from two different objects would say nothing about each other. The pool needs
    // no address here because the cache is its own.
    const RoomConnectionCache::Stamp stamp {connectionPool->generation(), userSessions,
                                            userSessions->userSessionGeneration(), memberships,
                                            memberships->membershipVersion()};
    RoomConnectionCache *cache = connectionPool->roomConnectionCache();
    if (RoomConnectionCache::Room *kept = cache->find(roomId, stamp)) {
        return kept;
    }
    return cache->insert(
        roomId, stamp, finder.connectionsByUserIds(engine->userEngine()->userIdsByRoomId(roomId)));
}

} // namespace

TcpConnectionFinder::TcpConnectionFinder(const TcpConnectionPool *connectionPool,
                                         const UserSessionLookup *userSessions, Engine *engine)
    : m_connectionPool(connectionPool)
    , m_userSessions(userSessions)
    , m_engine(engine)
{ }

TcpConnection *TcpConnectionFinder::newestConnection(const QByteArray &userSessionId) const
{
    // An empty id gives null here, as the pool refuses it before searching.
    return m_connectionPool->newestConnectionByUserSessionId(userSessionId);
}

TcpConnectionList
TcpConnectionFinder::connectionsByUserSessionId(const QByteArray &userSessionId) const
{
    // The pool indexes connections by the id they were bound to and does not ask whether that
    // session still lives. Without this check a connection that outlasts its session would be
    // returned. The other lookups take their ids from m_userSessions itself and need no such
    // check.
    if (!m_userSessions->containsUserSession(userSessionId)) {
        return TcpConnectionList();
    }
    TcpConnection *connection = newestConnection(userSessionId);
    return connection ? TcpConnectionList {connection} : TcpConnectionList();
}

TcpConnectionList TcpConnectionFinder::allConnections() const
{
    TcpConnectionList result;
    for (const QByteArray &userSessionId : m_userSessions->allUserSessionIds()) {
        if (TcpConnection *connection = newestConnection(userSessionId)) {
            result.append(connection);
        }
    }
    return result;
}

TcpConnectionList TcpConnectionFinder::connectionsByUserId(qint64 userId) const
{
    // No guard against duplicates is needed for distinct session ids: a connection is bound to one
    // session for life, so two sessions cannot lead to the same connection.
    TcpConnectionList result;
    for (const QByteArray &userSessionId : m_userSessions->findUserSessionIdsByUserId(userId)) {
        if (TcpConnection *connection = newestConnection(userSessionId)) {
            result.append(connection);
        }
    }
    return result;
}

TcpConnectionList TcpConnectionFinder::connectionsByUserIds(const QList<qint64> &userIds) const
{
    TcpConnectionList result;
    result.reserve(userIds.size());
    // Guards against a user id given twice. For users 7, 9, 7 with one connected session each, the
    // second 7 finds its connection already taken, and the result holds two connections: that of
    // 7, then that of 9.
    TcpConnectionSet taken(userIds.size());
    for (const qint64 userId : userIds) {
        for (const QByteArray &userSessionId : m_userSessions->findUserSessionIdsByUserId(userId)) {
            TcpConnection *connection = newestConnection(userSessionId);
            if (connection && taken.insert(connection)) {
                result.append(connection);
            }
        }
    }
    return result;
}

TcpConnectionList TcpConnectionFinder::connectionsByRoomId(qint64 roomId) const
{
    // Returned by value, so a caller may filter its list without touching the kept one.
    return keptRoom(*this, m_connectionPool, m_userSessions, m_engine, roomId)->connections;
}

void TcpConnectionFinder::sendToRoom(qint64 roomId, const NetworkMessage &networkMessage,
                                     const QByteArray &exceptUserSessionId) const
{
    RoomConnectionCache::Room *room
        = keptRoom(*this, m_connectionPool, m_userSessions, m_engine, roomId);
    if (room->connections.isEmpty()) {
        return;
    }
    // Built on the first send after the room was kept, then reused. The version filter stays right
    // for as long as the plan lives, because a connection that stores its version changes the
    // pool's generation and so drops the room. The range from 0 leaves out connections still at
    // -1.
    if (!room->toHandshaken) {
        room->toHandshaken = std::make_shared<const TcpConnectionDeliveryPlan>(
            room->connections.allByClientProtocolVersionRange(0, 32767));
    }
    // A room's list holds one connection per session, its newest: that is
    // all there is to leave out of it.
    const TcpConnection *except = exceptUserSessionId.isEmpty()
        ? nullptr
        : m_connectionPool->newestConnectionByUserSessionId(exceptUserSessionId);
    // This copy of the pointer keeps the plan alive until the send returns, even if the cache
    // drops the room before that.
    const std::shared_ptr<const TcpConnectionDeliveryPlan> plan = room->toHandshaken;
    const QByteArray frame = tcp_connection_impl::sendableFrame(networkMessage);
    if (!frame.isNull()) {
        plan->send(frame, except);
    }
}

void TcpConnectionFinder::sendToEachInRoom(qint64 roomId,
                                           const NetworkMessage &networkMessage) const
{
    RoomConnectionCache::Room *room
        = keptRoom(*this, m_connectionPool, m_userSessions, m_engine, roomId);
    if (room->connections.isEmpty()) {
        return;
    }
    // Kept apart from toHandshaken because nothing is filtered here: connections still at version
    // -1 are part of this plan. A room used by both kinds of send holds both plans.
    if (!room->toEach) {
        room->toEach = std::make_shared<const TcpConnectionDeliveryPlan>(room->connections);
    }
    const std::shared_ptr<const TcpConnectionDeliveryPlan> plan = room->toEach;
    const QByteArray frame = tcp_connection_impl::sendableFrame(networkMessage);
    if (!frame.isNull()) {
        plan->send(frame);
    }
}

TcpConnectionList TcpConnectionFinder::connectionsByMutualRooms(qint64 userId) const
{
    const FlatSet<qint64> userIds
        = m_engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId);
    return connectionsByUserIds(userIds.values());
}

TcpConnectionList TcpConnectionFinder::connectionsByMutualRoomsAndAdmins(qint64 userId) const
{
    return connectionsByMutualRoomsAndUsers(
        userId, m_engine->userEngine()->selectAllUsers().usersByAdminRole(true).userIds());
}

TcpConnectionList
TcpConnectionFinder::connectionsByMutualRoomsAndUsers(qint64 userId,
                                                      const QList<qint64> &otherUserIds) const
{
    const FlatSet<qint64> mutual
        = m_engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId);
    QList<qint64> userIds = mutual.values();
    userIds.append(otherUserIds);
    // Mutual users come first, then the others, each id at its first place: 3, 5 joined with 5, 8
    // gives 3, 5, 8. connectionsByUserIds would drop the repeated connections anyway, but only
    // after looking up the sessions of user 5 twice.
    QList<qint64> unique;
    QSet<qint64> seen;
    for (const qint64 id : userIds) {
        if (!seen.contains(id)) {
            seen.insert(id);
            unique.append(id);
        }
    }
    return connectionsByUserIds(unique);
}
