#include "impl/UdpDatagramProcessorImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "AudioFrameEvent.h"
#include "NetworkMessage.h"
#include "NetworkMessageType.h"
#include "TransmitAudioFrameCommand.h"
#include "impl/UdpConnection.h"
#include "serialization/ArgList.h"

using client_server_protocol::AudioFrameEvent;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TransmitAudioFrameCommand;

namespace udp_datagram_processor_impl {

namespace {

// The cipher's IV; a sealed part of this size or less holds nothing.
constexpr qsizetype kIvSize = 16;

// The type code leads an encoded message, little-endian.
bool isTransmitAudioFrameCommand(const QByteArray &encoded)
{
    constexpr int code = NetworkMessageType::TransmitAudioFrameCommand;
    return encoded.size() >= 2 && quint8(encoded.at(0)) == (code & 0xff)
        && quint8(encoded.at(1)) == ((code >> 8) & 0xff);
}

} // namespace

UdpDatagramProcessorImpl::UdpDatagramProcessorImpl()
    : m_dispatcher(&m_pool)
    , m_socket(new QUdpSocket(this))
{
    m_clock.start();
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpDatagramProcessorImpl::onReadyRead);
    connect(m_socket, &QUdpSocket::errorOccurred, this, &UdpDatagramProcessorImpl::onSocketError);
}

UdpDatagramProcessorImpl::~UdpDatagramProcessorImpl() = default;

void UdpDatagramProcessorImpl::restartUdpListener(const QHostAddress &listenAddress, quint16 port)
{
    m_socket->close();
    // The relay is reachable where the client port is and nowhere else: a
    // server listening on the loopback address exposes no audio port to the
    // network. Only an any-address listener relays on every address.
    const bool isAnyAddress
        = listenAddress == QHostAddress::AnyIPv4 || listenAddress == QHostAddress::AnyIPv6;
    const QHostAddress bindAddress = isAnyAddress ? QHostAddress(QHostAddress::Any) : listenAddress;
    // Without address reuse: a second process on the same port would
    // otherwise bind as well and take some of the sessions' datagrams.
    if (bindAddress.isNull()
        || !m_socket->bind(bindAddress, port, QAbstractSocket::DontShareAddress)) {
        qCritical() << "Failed to bind UDP socket to port:" << port;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

void UdpDatagramProcessorImpl::createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                                   const QByteArray &userSessionIdHash)
{
    m_pool.createUdpConnection(userId, userSessionId, userSessionIdHash);
}

void UdpDatagramProcessorImpl::deleteUdpConnection(const QByteArray &userSessionId)
{
    m_pool.deleteUdpConnectionByUserSessionId(userSessionId);
}

void UdpDatagramProcessorImpl::setVoiceEchoEnabled(const QByteArray &userSessionId, bool enabled)
{
    if (UdpConnection *connection = m_pool.findUdpConnectionByUserSessionId(userSessionId)) {
        connection->setVoiceEchoEnabled(enabled);
    }
}

void UdpDatagramProcessorImpl::setUdpCryptKey(const QByteArray &userSessionId,
                                              const QByteArray &cryptKey)
{
    if (UdpConnection *connection = m_pool.findUdpConnectionByUserSessionId(userSessionId)) {
        connection->setCryptKey(cryptKey);
    }
}

void UdpDatagramProcessorImpl::setUserIntercomSummary(const QByteArray &userSessionId,
                                                      const UserIntercomSummary &summary)
{
    if (UdpConnection *connection = m_pool.findUdpConnectionByUserSessionId(userSessionId)) {
        connection->setUserIntercomSummary(summary);
    }
}

void UdpDatagramProcessorImpl::setUserToRoomRelationMap(const UserToRoomRelationMap &relations)
{
    m_dispatcher.setUserToRoomRelationMap(relations);
}

void UdpDatagramProcessorImpl::onReadyRead()
{
    while (m_socket->hasPendingDatagrams()) {
        processDatagram(m_socket->receiveDatagram());
    }
}

void UdpDatagramProcessorImpl::processDatagram(const QNetworkDatagram &datagram)
{
    ArgList outer;
    if (!ArgList::fromByteArray(datagram.data(), &outer)) {
        return;
    }
    QByteArray userSessionIdHash;
    if (!outer.getByteArray(0, &userSessionIdHash)) {
        return;
    }
    UdpConnection *connection = m_pool.findUdpConnectionByUserSessionIdHash(userSessionIdHash);
    if (!connection) {
        m_unknownSenderLog.noteDatagram(datagram.senderAddress(), m_clock.elapsed());
        return;
    }
    QByteArray sealed;
    if (!outer.getByteArray(1, &sealed)) {
        return;
    }
    // Anyone who knows a hash can send these; the cipher would log each one.
    if (connection->cryptKey().isEmpty() || sealed.size() < kIvSize) {
        return;
    }
    ArgList inner;
    if (!ArgList::fromByteArray(connection->decrypt(sealed), &inner)) {
        return;
    }
    QByteArray userSessionId;
    if (!inner.getByteArray(0, &userSessionId) || userSessionId != connection->userSessionId()) {
        return;
    }
    QByteArray encoded;
    if (!inner.getByteArray(1, &encoded) || !isTransmitAudioFrameCommand(encoded)) {
        return;
    }
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(encoded));
    if (!message || message->type() != NetworkMessageType::TransmitAudioFrameCommand) {
        return;
    }
    // Only a datagram sealed with the session's key may move where the
    // session's audio goes: a forged one would otherwise redirect it.
    connection->setPeer(datagram.senderAddress(), quint16(datagram.senderPort()));
    relayAudioFrame(static_cast<const TransmitAudioFrameCommand &>(*message), connection, datagram);
}

void UdpDatagramProcessorImpl::relayAudioFrame(const TransmitAudioFrameCommand &command,
                                               UdpConnection *sender,
                                               const QNetworkDatagram &received)
{
    const QList<UdpConnection *> receivers = m_dispatcher.findReceivers(sender);
    if (receivers.isEmpty()) {
        return;
    }
    const QByteArray encodedEvent = AudioFrameEvent(sender->userId(), sender->audioChannelId(),
                                                    command.serializedAudioFrame())
                                        .toByteArray();
    QNetworkDatagram outgoing;
    // The reply leaves from the address the client sent to.
    outgoing.setSender(received.destinationAddress(), quint16(received.destinationPort()));
    for (UdpConnection *receiver : receivers) {
        // A receiver without a key or an address yet cannot hear anything;
        // skipping it here keeps the cipher and the socket from logging
        // once per frame.
        if (receiver->cryptKey().isEmpty() || !receiver->hasPeer()) {
            continue;
        }
        ArgList inner;
        inner.addByteArray(receiver->userSessionId());
        inner.addByteArray(encodedEvent);
        const QByteArray sealed = receiver->encrypt(inner.toByteArray());
        if (sealed.isEmpty()) {
            continue;
        }
        outgoing.setData(sealed);
        outgoing.setDestination(receiver->peerAddress(), receiver->peerPort());
        m_socket->writeDatagram(outgoing);
    }
}

void UdpDatagramProcessorImpl::onSocketError(QAbstractSocket::SocketError error)
{
    qCritical() << "UdpListener socket error:" << error << m_socket->errorString();
}

} // namespace udp_datagram_processor_impl
