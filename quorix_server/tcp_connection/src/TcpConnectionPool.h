#pragma once

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QObject>

#include "NetworkMessage.h"
#include "TcpConnectionList.h"

class QTcpSocket;
class TcpConnection;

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
    QHash<QByteArray, TcpConnection *> m_connections;
    QMultiHash<QByteArray, TcpConnection *> m_connectionsByUserSessionId;
};
