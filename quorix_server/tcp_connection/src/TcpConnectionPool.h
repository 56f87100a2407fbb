#pragma once

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QObject>

#include <memory>

#include "NetworkMessage.h"
#include "TcpConnectionList.h"

class QTcpSocket;
class TcpConnection;

namespace tcp_connection_impl {
class RoomConnectionCache;
} // namespace tcp_connection_impl

// Owns every client-protocol connection and indexes them by id and by the
// user session they are bound to.
class TcpConnectionPool : public QObject
{
    Q_OBJECT
public:
    explicit TcpConnectionPool(QObject *parent);
    ~TcpConnectionPool() override;

    // Wraps the socket in a new connection owned by the pool.
    void add(QTcpSocket *socket);
    // Most recently bound first; empty for an unknown or empty id.
    TcpConnectionList connectionsByUserSessionId(const QByteArray &userSessionId) const;
    // The first of connectionsByUserSessionId, or null, without making the
    // list: the question of every fan-out.
    TcpConnection *newestConnectionByUserSessionId(const QByteArray &userSessionId) const;
    int numberOfConnections() const { return int(m_connections.size()); }
    // Changes right after every change of the indexes (a connection added,
    // bound or going away) and of a connection's protocol version.
    quint64 generation() const { return m_generation; }
    // The finder's room lists, which it keeps under this pool's generation
    // together with the sessions' and the memberships'.
    tcp_connection_impl::RoomConnectionCache *roomConnectionCache() const
    {
        return m_roomConnectionCache.get();
    }

signals:
    void connectionCreated(TcpConnection *connection);
    void userSessionIdSet(TcpConnection *connection);
    // Both indexes still hold the connection.
    void connectionIsAboutToBeDestroyed(TcpConnection *connection);
    void connectionDestroyed();
    void networkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                        TcpConnection *signalSender);

public slots:
    void onUserSessionIdSet(TcpConnection *signalSender);
    void onConnectionIsAboutToBeDestroyed(TcpConnection *connection);

private:
    void changeGeneration();

    QHash<QByteArray, TcpConnection *> m_connections;
    QMultiHash<QByteArray, TcpConnection *> m_connectionsByUserSessionId;
    quint64 m_generation = 0;
    std::unique_ptr<tcp_connection_impl::RoomConnectionCache> m_roomConnectionCache;
};
