#include "TcpConnectionPool.h"

#include <QTcpSocket>

TcpConnectionPool::TcpConnectionPool(QObject *parent)
    : QObject(parent)
{ }

void TcpConnectionPool::add(QTcpSocket *socket)
{
    socket->setParent(this);
    m_connections.insert(socket, socket);
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this](QObject *gone) {
        if (m_connections.remove(gone))
            emit connectionDestroyed();
    });
    emit connectionCreated(nullptr);
}

int TcpConnectionPool::numberOfConnections() const
{
    return int(m_connections.size());
}
