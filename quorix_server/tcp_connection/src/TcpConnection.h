#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSharedPointer>

#include <memory>

#include "NetworkMessage.h"

class QTcpSocket;

namespace tcp_connection_impl {
struct ConnectionLink;
class TcpConnectionDeliveryPlan;
class TcpSocketWorker;
class TcpSocketWorkerThread;
} // namespace tcp_connection_impl

// One client-protocol connection as the main thread sees it: its identity
// and the only door for its messages. The socket itself lives on a socket
// thread inside the worker; what crosses between the two goes in batches
// per socket thread and pass of the sending thread's event loop, in order.
class TcpConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectionIdSize = 16;

    // Takes the socket over and moves it to a socket thread.
    TcpConnection(QTcpSocket *socket, QObject *parent);
    ~TcpConnection() override;

    QByteArray connectionId() const { return m_connectionId; }
    // -1 until the handshake stored the client's version.
    int clientProtocolVersion() const { return m_clientProtocolVersion; }
    void setClientProtocolVersion(int clientProtocolVersion);
    const QByteArray &userSessionId() const { return m_userSessionId; }
    // Binds the connection once; any later call is refused with a log line.
    void setUserSessionId(const QByteArray &userSessionId);
    QHostAddress peerAddress() const { return m_peerAddress; }

    // What sendToClient on each connection does, in list order, for many
    // connections at once: the message is encoded once here and its frame
    // handed to each socket thread in one call for all of that thread's
    // connections. A null entry is skipped.
    static void sendToClients(const QList<TcpConnection *> &connections,
                              const client_server_protocol::NetworkMessage &networkMessage);

signals:
    void sendToClientWithDeletionRequested(
        QSharedPointer<client_server_protocol::NetworkMessage> networkMessage);
    void userSessionIdSet(TcpConnection *signalSender);
    // The message is valid only during the call; a receiver that keeps it
    // makes its own copy.
    void networkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                        TcpConnection *signalSender);
    void disconnectedFromHost(TcpConnection *signalSender);
    void isAboutToBeDestroyed(TcpConnection *connection);
    // Lists kept for sending must learn of it: they keep only the
    // connections whose version lets them receive.
    void clientProtocolVersionSet(TcpConnection *signalSender);

public slots:
    // The caller keeps its message; a copy is sent.
    void sendToClient(const client_server_protocol::NetworkMessage &networkMessage);
    // Takes ownership of the heap message.
    void sendToClientWithDeletion(client_server_protocol::NetworkMessage *networkMessage);
    // Where the socket thread's messages arrive on the main thread, in the
    // order their frames were cut; the message lives for the call only.
    void onNetworkMessageCreated(const client_server_protocol::NetworkMessage &networkMessage);
    // After every message received before the disconnection.
    void onDisconnectedFromHost();

private:
    void queueSend(QSharedPointer<client_server_protocol::NetworkMessage> networkMessage);
    // Groups connections by their worker's thread.
    friend class tcp_connection_impl::TcpConnectionDeliveryPlan;

    QByteArray m_connectionId;
    int m_clientProtocolVersion = -1;
    QByteArray m_userSessionId;
    std::shared_ptr<tcp_connection_impl::ConnectionLink> m_link;
    tcp_connection_impl::TcpSocketWorkerThread *m_workerThread;
    tcp_connection_impl::TcpSocketWorker *m_worker;
    QHostAddress m_peerAddress;
};
