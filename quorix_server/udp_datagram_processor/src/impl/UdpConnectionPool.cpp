/*
 * Keeps three lookup tables over the same heap objects in step: a creation enters the connection
 * in all three, and a deletion takes it out again before the object goes. The session id table
 * decides ownership, since its keys are unique and both deletion and teardown start from it.
 */
#include "impl/UdpConnectionPool.h"

#include <QDebug>

#include <memory>

#include "impl/UdpConnection.h"

namespace udp_datagram_processor_impl {

UdpConnectionPool::~UdpConnectionPool()
{
    const QList<UdpConnection *> connections = m_byUserSessionId.values();
    m_byUserId.clear();
    m_byUserSessionId.clear();
    m_byUserSessionIdHash.clear();
    for (UdpConnection *connection : connections) {
        std::unique_ptr<UdpConnection> doomed(connection);
    }
}

UdpConnection *UdpConnectionPool::createUdpConnection(qint64 userId,
                                                      const QByteArray &userSessionId,
                                                      const QByteArray &userSessionIdHash)
{
    if (m_byUserSessionId.contains(userSessionId)) {
        qCritical() << "This UdpConnectionPool contains UdpConnection with given userSessionId";
        return nullptr;
    }
    // The channel number is taken only past the duplicate check, so a refused session uses up
    // none.
    auto *connection
        = new UdpConnection(userId, userSessionId, userSessionIdHash, m_nextAudioChannelId++);
    m_byUserId.insert(userId, connection);
    m_byUserSessionId.insert(userSessionId, connection);
    m_byUserSessionIdHash.insert(userSessionIdHash, connection);
    return connection;
}

void UdpConnectionPool::deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId)
{
    UdpConnection *connection = m_byUserSessionId.take(userSessionId);
    if (!connection) {
        qCritical() << "UdpConnection not found by userSessionId";
        return;
    }
    // Holds the object until this function returns, because the lines below still read its user id
    // and hash.
    std::unique_ptr<UdpConnection> doomed(connection);
    m_byUserId.remove(connection->userId(), connection);
    // Another session's entry under the same hash is left alone.
    if (m_byUserSessionIdHash.value(connection->userSessionIdHash()) == connection) {
        m_byUserSessionIdHash.remove(connection->userSessionIdHash());
    }
}

} // namespace udp_datagram_processor_impl
