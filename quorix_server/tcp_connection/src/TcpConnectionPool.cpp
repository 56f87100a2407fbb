#include "TcpConnectionPool.h"

#include <QTcpSocket>

#include "TcpConnection.h"

TcpConnectionPool::TcpConnectionPool(QObject *parent)
    : QObject(parent)
{ }

TcpConnectionPool::~TcpConnectionPool() = default;

void TcpConnectionPool::add(QTcpSocket *socket)
{
    auto *connection = new TcpConnection(socket, this);
    m_connections.insert(connection->connectionId(), connection);
    connect(connection, &TcpConnection::networkMessage, this, &TcpConnectionPool::networkMessage);
    connect(connection, &TcpConnection::disconnectedFromHost, connection,
            &TcpConnection::deleteLater);
    connect(connection, &TcpConnection::userSessionIdSet, this,
            &TcpConnectionPool::onUserSessionIdSet);
    connect(connection, &TcpConnection::isAboutToBeDestroyed, this,
            &TcpConnectionPool::onConnectionIsAboutToBeDestroyed);
    emit connectionCreated(connection);
}

TcpConnectionList
TcpConnectionPool::connectionsByUserSessionId(const QByteArray &userSessionId) const
{
    if (userSessionId.isEmpty()) {
        return TcpConnectionList();
    }
    return TcpConnectionList(m_connectionsByUserSessionId.values(userSessionId));
}

TcpConnection *
TcpConnectionPool::newestConnectionByUserSessionId(const QByteArray &userSessionId) const
{
    if (userSessionId.isEmpty()) {
        return nullptr;
    }
    // The values of one key come most recently inserted first.
    const auto it = m_connectionsByUserSessionId.constFind(userSessionId);
    return it == m_connectionsByUserSessionId.cend() ? nullptr : it.value();
}

void TcpConnectionPool::onUserSessionIdSet(TcpConnection *signalSender)
{
    m_connectionsByUserSessionId.insert(signalSender->userSessionId(), signalSender);
    emit userSessionIdSet(signalSender);
}

void TcpConnectionPool::onConnectionIsAboutToBeDestroyed(TcpConnection *connection)
{
    emit connectionIsAboutToBeDestroyed(connection);
    m_connections.remove(connection->connectionId());
    const QByteArray userSessionId = connection->userSessionId();
    if (!userSessionId.isEmpty()) {
        m_connectionsByUserSessionId.remove(userSessionId, connection);
    }
    emit connectionDestroyed();
}
