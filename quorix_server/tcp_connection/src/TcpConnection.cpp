#include "TcpConnection.h"

#include <QDebug>
#include <QMetaObject>
#include <QTcpSocket>

#include "impl/ConnectionLink.h"
#include "impl/SendableFrame.h"
#include "impl/TcpConnectionDeliveryPlan.h"
#include "impl/TcpSocketWorker.h"
#include "impl/TcpSocketWorkerThread.h"
#include "prime/ByteArrayUtil.h"

using client_server_protocol::NetworkMessage;
using tcp_connection_impl::ConnectionLink;
using tcp_connection_impl::TcpConnectionDeliveryPlan;
using tcp_connection_impl::TcpSocketWorker;
using tcp_connection_impl::TcpSocketWorkerThread;

TcpConnection::TcpConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    // The id names the connection to nobody outside, but it keys the pool:
    // it must not be guessable from the ids of other connections.
    , m_connectionId(ByteArrayUtil::random(kConnectionIdSize))
    , m_link(std::make_shared<ConnectionLink>(ConnectionLink {this}))
    , m_workerThread(TcpSocketWorkerThread::randomThread())
    , m_worker(new TcpSocketWorker(socket, m_workerThread->receivedMessages(), m_link))
    , m_peerAddress(socket->peerAddress())
{
    static const int kMessagePointerType
        = qRegisterMetaType<QSharedPointer<NetworkMessage>>("QSharedPointer<NetworkMessage>");
    Q_UNUSED(kMessagePointerType);

    m_worker->moveToThread(m_workerThread);

    // Whoever watches the sends sees each one; the socket thread gets them
    // with the rest of the pass.
    connect(this, &TcpConnection::sendToClientWithDeletionRequested, this,
            &TcpConnection::queueSend);
    QMetaObject::invokeMethod(m_worker, &TcpSocketWorker::start, Qt::QueuedConnection);

    qDebug() << "TcpConnection created";
}

TcpConnection::~TcpConnection()
{
    emit isAboutToBeDestroyed(this);
    // Nothing received is delivered from now on; it is freed in the queue.
    m_link->connection = nullptr;
    // Deleted on its own thread, after whatever was queued to it before:
    // the batched sends go first, held ones too.
    m_workerThread->deleteWorkerAfterSends(m_worker);
    qDebug() << "TcpConnection destroyed";
}

void TcpConnection::setClientProtocolVersion(int clientProtocolVersion)
{
    m_clientProtocolVersion = clientProtocolVersion;
    emit clientProtocolVersionSet(this);
}

void TcpConnection::setUserSessionId(const QByteArray &userSessionId)
{
    if (userSessionId.isEmpty()) {
        qCritical() << "The userSessionId is empty.";
        return;
    }
    if (userSessionId == m_userSessionId) {
        qCritical() << "The userSessionId is already set to this value.";
        return;
    }
    if (!m_userSessionId.isEmpty()) {
        qCritical() << "Attempt to change an already set m_userSessionId.";
        return;
    }
    m_userSessionId = userSessionId;
    // At once, not queued: the client may send its first large frame as
    // soon as it has the login's answer, and that answer may already be on
    // its way.
    m_worker->allowFullSizeFrames();
    emit userSessionIdSet(this);
}

void TcpConnection::sendToClient(const NetworkMessage &networkMessage)
{
    NetworkMessage *copy = networkMessage.clone();
    if (!copy) {
        // clone has logged the type it could not copy.
        return;
    }
    emit sendToClientWithDeletionRequested(QSharedPointer<NetworkMessage>(copy));
}

void TcpConnection::sendToClients(const QList<TcpConnection *> &connections,
                                  const NetworkMessage &networkMessage)
{
    if (connections.isEmpty()) {
        return;
    }
    const QByteArray frame = tcp_connection_impl::sendableFrame(networkMessage);
    if (!frame.isNull()) {
        TcpConnectionDeliveryPlan(connections).send(frame);
    }
}

void TcpConnection::sendToClientWithDeletion(NetworkMessage *networkMessage)
{
    if (!networkMessage) {
        return;
    }
    emit sendToClientWithDeletionRequested(QSharedPointer<NetworkMessage>(networkMessage));
}

void TcpConnection::onNetworkMessageCreated(const NetworkMessage &networkMessage)
{
    emit this->networkMessage(networkMessage, this);
}

void TcpConnection::queueSend(QSharedPointer<NetworkMessage> networkMessage)
{
    m_workerThread->queueSend(m_worker, std::move(networkMessage));
}

void TcpConnection::onDisconnectedFromHost()
{
    emit disconnectedFromHost(this);
}
