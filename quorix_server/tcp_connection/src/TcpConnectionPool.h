#pragma once

#include <QHash>
#include <QMetaType>
#include <QObject>

class QTcpSocket;
class TcpConnection;

Q_DECLARE_OPAQUE_POINTER(TcpConnection *)

// Owns every client-protocol connection. This form only counts the sockets
// it was given and reports their coming and going.
class TcpConnectionPool : public QObject
{
    Q_OBJECT
public:
    explicit TcpConnectionPool(QObject *parent);

    // Takes the socket over; it leaves the pool when its peer disconnects.
    void add(QTcpSocket *socket);
    int numberOfConnections() const;

signals:
    void connectionCreated(TcpConnection *connection);
    void connectionDestroyed();

private:
    QHash<QObject *, QTcpSocket *> m_connections;
};
