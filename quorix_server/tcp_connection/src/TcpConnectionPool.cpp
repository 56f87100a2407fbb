/*
 * Follows each connection from its socket to its destruction through the connection's own signals.
 * Adding, binding and destroying each update the indexes and then change the generation, which
 * also empties the kept room lists. Only after that are connectionCreated, userSessionIdSet and
 * connectionDestroyed emitted, so a receiver that looks up a room gets a list built from the new
 * state.
 */
#include "TcpConnectionPool.h"

#include <QTcpSocket>

#include "TcpConnection.h"
#include "impl/RoomConnectionCache.h"

using tcp_connection_impl::RoomConnectionCache;

TcpConnectionPool::TcpConnectionPool(QObject *parent)
    : QObject(parent)
    , m_roomConnectionCache(std::make_unique<RoomConnectionCache>())
{ }

// Defined here because the header only declares RoomConnectionCache, and unique_ptr needs the
// complete type to delete it.
TcpConnectionPool::~TcpConnectionPool() = default;

void TcpConnectionPool::add(QTcpSocket *socket)
{
    auto *connection = new TcpConnection(socket, this);
    m_connections.insert(connection->connectionId(), connection);
    changeGeneration();
    connect(connection, &TcpConnection::networkMessage, this, &TcpConnectionPool::networkMessage);
    // Deferred to the event loop, so the connection is still valid for the other receivers of
    // disconnectedFromHost.
    connect(connection, &TcpConnection::disconnectedFromHost, connection,
            &TcpConnection::deleteLater);
    connect(connection, &TcpConnection::userSessionIdSet, this,
            &TcpConnectionPool::onUserSessionIdSet);
    // Emitted from the body of the connection's destructor, while its ids can still be read to
    // clear the indexes.
    connect(connection, &TcpConnection::isAboutToBeDestroyed, this,
            &TcpConnectionPool::onConnectionIsAboutToBeDestroyed);
    // Kept lists ready for sending leave out connections before their
    // handshake.
    connect(connection, &TcpConnection::clientProtocolVersionSet, this,
            [this] { changeGeneration(); });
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
    changeGeneration();
    emit userSessionIdSet(signalSender);
}

void TcpConnectionPool::onConnectionIsAboutToBeDestroyed(TcpConnection *connection)
{
    emit connectionIsAboutToBeDestroyed(connection);
    m_connections.remove(connection->connectionId());
    const QByteArray userSessionId = connection->userSessionId();
    if (!userSessionId.isEmpty()) {
        // Removes this pair only. Other connections of the session stay, and the most recently
        // bound of them becomes the newest.
        m_connectionsByUserSessionId.remove(userSessionId, connection);
    }
    changeGeneration();
    emit connectionDestroyed();
}

void TcpConnectionPool::changeGeneration()
{
    ++m_generation;
    // Kept lists may name the connection that goes; dropping them now
    // rather than on the next lookup keeps no pointer to freed memory.
    m_roomConnectionCache->clear();
}
