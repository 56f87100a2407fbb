#include "impl/UdpConnection.h"

namespace udp_datagram_processor_impl {

UdpConnection::UdpConnection(qint64 userId, const QByteArray &userSessionId,
                             const QByteArray &userSessionIdHash, qint32 audioChannelId)
    : m_userId(userId)
    , m_userSessionId(userSessionId)
    , m_userSessionIdHash(userSessionIdHash)
    , m_audioChannelId(audioChannelId)
    , m_userIntercomSummary(userId, {}, {}, {}, {})
{
    // Audio frames are sealed in counter mode: a ciphertext is exactly as
    // long as its plaintext after the IV.
    m_aesCrypt.setPaddingEnabled(false);
}

void UdpConnection::setPeer(const QHostAddress &address, quint16 port)
{
    m_peerAddress = address;
    m_peerPort = port;
}

QByteArray UdpConnection::encrypt(const QByteArray &data)
{
    return m_aesCrypt.encrypt(data, m_cryptKey);
}

QByteArray UdpConnection::decrypt(const QByteArray &data)
{
    return m_aesCrypt.decrypt(data, m_cryptKey);
}

} // namespace udp_datagram_processor_impl
