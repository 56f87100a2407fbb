#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>

#include <memory>

#include "UserIntercomSummary.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UnknownSenderLog.h"

class QNetworkDatagram;
class QUdpSocket;

namespace client_server_protocol {
class TransmitAudioFrameCommand;
}

namespace udp_datagram_processor_impl {

class UdpConnection;

// Everything of the relay that lives on its thread: the socket, the
// sessions and who hears whom. Only that thread calls it once it is moved
// there.
class UdpDatagramProcessorImpl : public QObject
{
public:
    UdpDatagramProcessorImpl();
    ~UdpDatagramProcessorImpl() override;

    void restartUdpListener(const QHostAddress &listenAddress, quint16 port);

    void createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                             const QByteArray &userSessionIdHash);
    void deleteUdpConnection(const QByteArray &userSessionId);
    void setVoiceEchoEnabled(const QByteArray &userSessionId, bool enabled);
    void setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &cryptKey);
    void setUserIntercomSummary(const QByteArray &userSessionId,
                                const UserIntercomSummary &summary);
    void setUserToRoomRelationMap(const UserToRoomRelationMap &relations);

    void processDatagram(const QNetworkDatagram &datagram);

    const UdpConnectionPool &pool() const { return m_pool; }
    QUdpSocket *socket() const { return m_socket; }

private:
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void relayAudioFrame(const client_server_protocol::TransmitAudioFrameCommand &command,
                         UdpConnection *sender, const QNetworkDatagram &received);

    UdpConnectionPool m_pool;
    UdpDatagramDispatcher m_dispatcher;
    UnknownSenderLog m_unknownSenderLog;
    QElapsedTimer m_clock;
    // A child, so that it moves to the relay's thread with this object.
    QUdpSocket *m_socket;
};

} // namespace udp_datagram_processor_impl
