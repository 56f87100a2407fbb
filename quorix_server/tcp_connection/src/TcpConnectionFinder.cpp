#include "TcpConnectionFinder.h"

#include <QSet>

#include "Engine.h"
#include "FlatSet.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserSessionLookup.h"
#include "UserToRoomRelationEngine.h"
#include "impl/RoomConnectionCache.h"
#include "impl/TcpConnectionSet.h"

using tcp_connection_impl::RoomConnectionCache;
using tcp_connection_impl::TcpConnectionSet;

TcpConnectionFinder::TcpConnectionFinder(const TcpConnectionPool *connectionPool,
                                         const UserSessionLookup *userSessions, Engine *engine)
    : m_connectionPool(connectionPool)
    , m_userSessions(userSessions)
    , m_engine(engine)
{ }

TcpConnection *TcpConnectionFinder::newestConnection(const QByteArray &userSessionId) const
{
    return m_connectionPool->newestConnectionByUserSessionId(userSessionId);
}

TcpConnectionList
TcpConnectionFinder::connectionsByUserSessionId(const QByteArray &userSessionId) const
{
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
    // Taken before the list is built: a change while building it makes the
    // next lookup build it again.
    const UserToRoomRelationEngine *memberships = m_engine->userToRoomRelationEngine();
    const RoomConnectionCache::Stamp stamp {m_connectionPool->generation(), m_userSessions,
                                            m_userSessions->userSessionGeneration(), memberships,
                                            memberships->membershipVersion()};
    RoomConnectionCache *cache = m_connectionPool->roomConnectionCache();
    if (const TcpConnectionList *kept = cache->find(roomId, stamp)) {
        return *kept;
    }
    const TcpConnectionList connections
        = connectionsByUserIds(m_engine->userEngine()->userIdsByRoomId(roomId));
    cache->insert(roomId, stamp, connections);
    return connections;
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
