#pragma once

#include <QByteArray>
#include <QHostAddress>

#include "AesCrypt.h"
#include "UserIntercomSummary.h"

namespace udp_datagram_processor_impl {

// One user session as the relay sees it: who it is, where its datagrams come
// from, the key they are sealed with and the rooms it talks to and hears.
class UdpConnection
{
public:
    UdpConnection(qint64 userId, const QByteArray &userSessionId,
                  const QByteArray &userSessionIdHash, qint32 audioChannelId);
    UdpConnection(const UdpConnection &) = delete;
    UdpConnection &operator=(const UdpConnection &) = delete;

    qint64 userId() const { return m_userId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
    qint32 audioChannelId() const { return m_audioChannelId; }
    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
    bool isVoiceEchoEnabled() const { return m_isVoiceEchoEnabled; }
    const QHostAddress &peerAddress() const { return m_peerAddress; }
    quint16 peerPort() const { return m_peerPort; }
    bool hasPeer() const { return m_peerPort != 0 && !m_peerAddress.isNull(); }
    const QByteArray &cryptKey() const { return m_cryptKey; }

    void setUserIntercomSummary(const UserIntercomSummary &summary)
    {
        m_userIntercomSummary = summary;
    }
    void setVoiceEchoEnabled(bool enabled) { m_isVoiceEchoEnabled = enabled; }
    void setPeer(const QHostAddress &address, quint16 port);
    void setCryptKey(const QByteArray &cryptKey) { m_cryptKey = cryptKey; }

    // Null on failure, as the cipher logs it.
    QByteArray encrypt(const QByteArray &data);
    QByteArray decrypt(const QByteArray &data);

private:
    qint64 m_userId;
    QByteArray m_userSessionId;
    QByteArray m_userSessionIdHash;
    qint32 m_audioChannelId;
    UserIntercomSummary m_userIntercomSummary;
    bool m_isVoiceEchoEnabled = false;
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;
    QByteArray m_cryptKey;
    AesCrypt m_aesCrypt;
};

} // namespace udp_datagram_processor_impl
