#pragma once

#include <QByteArray>
#include <QList>

#include "NetworkMessage.h"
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
    // What TcpConnectionList::sendToClient does with connectionsByRoomId,
    // after removeAllByUserSessionId with exceptUserSessionId unless that
    // is empty. The room's connections stay grouped for the next message.
    void sendToRoom(qint64 roomId, const client_server_protocol::NetworkMessage &networkMessage,
                    const QByteArray &exceptUserSessionId = QByteArray()) const;
    // What TcpConnection::sendToClients does with connectionsByRoomId:
    // every connection of the room's members, handshake or not.
    void sendToEachInRoom(qint64 roomId,
                          const client_server_protocol::NetworkMessage &networkMessage) const;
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
