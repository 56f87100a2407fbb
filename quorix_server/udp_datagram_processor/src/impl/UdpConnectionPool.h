#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>

namespace udp_datagram_processor_impl {

class UdpConnection;

// Owns the relay's connections and finds them by session id, by the hash
// that datagrams carry, and by user.
class UdpConnectionPool
{
public:
    UdpConnectionPool() = default;
    ~UdpConnectionPool();
    UdpConnectionPool(const UdpConnectionPool &) = delete;
    UdpConnectionPool &operator=(const UdpConnectionPool &) = delete;

    // Null, with a log line, when the session already has one.
    UdpConnection *createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                       const QByteArray &userSessionIdHash);
    void deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId);

    UdpConnection *findUdpConnectionByUserSessionId(const QByteArray &userSessionId) const
    {
        return m_byUserSessionId.value(userSessionId, nullptr);
    }
    UdpConnection *findUdpConnectionByUserSessionIdHash(const QByteArray &userSessionIdHash) const
    {
        return m_byUserSessionIdHash.value(userSessionIdHash, nullptr);
    }
    QList<UdpConnection *> udpConnectionsByUserId(qint64 userId) const
    {
        return m_byUserId.values(userId);
    }
    int count() const { return int(m_byUserSessionId.size()); }

private:
    QMultiHash<qint64, UdpConnection *> m_byUserId;
    QHash<QByteArray, UdpConnection *> m_byUserSessionId;
    QHash<QByteArray, UdpConnection *> m_byUserSessionIdHash;
    // Channel ids tell a listener's mixer the talkers apart; they are never
    // reused while the relay runs.
    qint32 m_nextAudioChannelId = 1;
};

} // namespace udp_datagram_processor_impl
