#pragma once

#include <QByteArray>
#include <QList>

#include "TcpConnectionList.h"

class Engine;
class TcpConnectionPool;
class UserSessionLookup;

// Turns "who should hear this" into connections: every live user session is
// reached through exactly one connection, the one bound most recently, and a
// session without connections gets nothing. Nothing is filtered by protocol
// version here.
class TcpConnectionFinder
{
public:
    TcpConnectionFinder(const TcpConnectionPool *connectionPool,
                        const UserSessionLookup *userSessions, Engine *engine);

    TcpConnectionList connectionsByUserSessionId(const QByteArray &userSessionId) const;
    TcpConnectionList allConnections() const;
    TcpConnectionList connectionsByUserId(qint64 userId) const;
    // Each connection once, in the order of the first user that reached it.
    TcpConnectionList connectionsByUserIds(const QList<qint64> &userIds) const;
    TcpConnectionList connectionsByRoomId(qint64 roomId) const;
    TcpConnectionList connectionsByMutualRooms(qint64 userId) const;
    TcpConnectionList connectionsByMutualRoomsAndAdmins(qint64 userId) const;
    // As connectionsByMutualRoomsAndAdmins with the administrators' ids
    // given, for callers that keep them at hand instead of reading all
    // users each time.
    TcpConnectionList connectionsByMutualRoomsAndUsers(qint64 userId,
                                                       const QList<qint64> &otherUserIds) const;

private:
    // The newest connection of a session, or null.
    TcpConnection *newestConnection(const QByteArray &userSessionId) const;

    const TcpConnectionPool *m_connectionPool;
    const UserSessionLookup *m_userSessions;
    Engine *m_engine;
};
