#include "impl/TcpSocketWorker.h"

#include <QDebug>
#include <QSslSocket>
#include <QTcpSocket>

#include "impl/ReceivedMessageQueue.h"
#include "impl/SendableFrame.h"
#include "prime/GreenTimer.h"
#include "prime/GreenTimerContext.h"
#include "serialization/DataFrame.h"

namespace tcp_connection_impl {

using client_server_protocol::NetworkMessage;

TcpSocketWorker::TcpSocketWorker(QTcpSocket *socket, ReceivedMessageQueue *receivedMessages,
                                 std::shared_ptr<ConnectionLink> link)
    : m_socket(socket)
    , m_sslSocket(qobject_cast<QSslSocket *>(socket))
    , m_receivedMessages(receivedMessages)
    , m_link(std::move(link))
    , m_unfinishedFrameShare(&ConnectionByteBudget::unfinishedFrames(),
                             [this] {
                                 QMetaObject::invokeMethod(
                                     this, &TcpSocketWorker::onUnfinishedFramesOverBudget,
                                     Qt::QueuedConnection);
                             })
    , m_pendingOutputShare(&ConnectionByteBudget::pendingOutput(), [this] {
        QMetaObject::invokeMethod(this, &TcpSocketWorker::onPendingOutputOverBudget,
                                  Qt::QueuedConnection);
    })
{
    m_socket->setParent(this);
    m_inBuffer.setFrameLimit(kMaxDataLengthBeforeLogin);
}

TcpSocketWorker::~TcpSocketWorker()
{
    // A connection its owner ends (a logout, a deleted session) still owes
    // the client the answers handed to it before: whatever waits is given
    // to the socket and pushed to the system, so it leaves before the close.
    if (!m_isDisconnectionReported && !m_outBuffer.isEmpty()
        && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->write(m_outBuffer);
        m_socket->flush();
    }
}

qint64 TcpSocketWorker::pendingOutputBytes() const
{
    return m_outBuffer.size() + socketOutputBytes();
}

qint64 TcpSocketWorker::socketOutputBytes() const
{
    qint64 bytes = m_socket->bytesToWrite();
    // A TLS socket encrypts at once and keeps the records in its plain
    // socket: that is where the bytes of a client that stops reading pile up.
    if (m_sslSocket) {
        bytes += m_sslSocket->encryptedBytesToWrite();
    }
    return bytes;
}

void TcpSocketWorker::start()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    m_pingTimer = new GreenTimer(this);
    m_pingTimer->setInterval(kPingTimeoutMillis);
    m_pingTimer->setSingleShot(true);
    connect(m_pingTimer, &GreenTimer::timeout, this, &TcpSocketWorker::onPingTimeout);
    m_lastReadMillis = GreenTimerContext::now();
    m_pingTimer->start();

    m_flushRetryTimer = new GreenTimer(this);
    m_flushRetryTimer->setInterval(kFlushRetryMillis);
    m_flushRetryTimer->setSingleShot(true);
    connect(m_flushRetryTimer, &GreenTimer::timeout, this, &TcpSocketWorker::onFlushRetryTimeout);

    connect(m_socket, &QTcpSocket::readyRead, this, &TcpSocketWorker::onSocketReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this,
            &TcpSocketWorker::onSocketDisconnectedFromHost);

    // The peer may have gone before these connections were made; its
    // disconnected signal is then never seen again.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        onSocketDisconnectedFromHost();
        return;
    }

    // Bytes that arrived before the connections (those the protocol sniffer
    // peeked at, say) bring no readyRead of their own. A queued call takes
    // them as soon as the thread is free: a light timer would leave the
    // first requests of every new connection waiting for its next tick, up
    // to 100 ms, which is most of what a login takes.
    QMetaObject::invokeMethod(this, &TcpSocketWorker::onSocketReadyRead, Qt::QueuedConnection);
}

void TcpSocketWorker::onSocketReadyRead()
{
    if (m_isDisconnectionReported) {
        return;
    }
    // The watch is not rescheduled for every read: it looks at the time of
    // the last one when it falls due.
    m_lastReadMillis = GreenTimerContext::now();
    if (m_inBuffer.hasFrameLimit() && m_isFullSizeAllowed.load(std::memory_order_acquire)) {
        m_inBuffer.clearFrameLimit();
    }
    const auto handUp = [this](std::unique_ptr<NetworkMessage> message) {
        m_receivedMessages->append(m_link, std::move(message));
    };
    // Taken in pieces, so that a burst the thread was too busy to read in
    // time is cut as it goes instead of being held whole. Asking for no more
    // than is there spares an allocation of the whole piece per read, and
    // lets the socket hand over its block of received bytes uncopied.
    while (m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(qMin(m_socket->bytesAvailable(), kReadChunkBytes));
        if (bytes.isEmpty()) {
            break;
        }
        if (!m_inBuffer.append(bytes, handUp)) {
            if (m_inBuffer.oversizedDataLength() >= 0) {
                qCritical() << "A frame of" << m_inBuffer.oversizedDataLength()
                            << "bytes was announced before login, more than the limit of"
                            << kMaxDataLengthBeforeLogin << "bytes. Aborting the connection.";
                abortConnection();
                return;
            }
            qCritical() << "Received" << m_inBuffer.bytesWithoutFrame()
                        << "bytes without a complete DataFrame, more than the limit of"
                        << m_inBuffer.maxBytesWithoutFrame() << "bytes. Aborting the connection.";
            abortConnection();
            return;
        }
    }
    m_unfinishedFrameShare.set(m_inBuffer.bufferedBytes());
    if (m_unfinishedFrameShare.isTold()) {
        onUnfinishedFramesOverBudget();
    }
}

void TcpSocketWorker::sendToClientWithDeletion(QSharedPointer<NetworkMessage> message)
{
    if (!message) {
        return;
    }
    if (m_isDisconnectionReported) {
        // Nobody will read it any more.
        return;
    }
    const QByteArray wire = sendableFrame(*message);
    message.reset();
    if (!wire.isNull()) {
        sendFrame(wire);
    }
}

void TcpSocketWorker::sendFrame(const QByteArray &frame)
{
    if (m_isDisconnectionReported) {
        return;
    }
    m_outBuffer.append(frame);

    // What the socket holds only shrinks between this worker's writes, so its
    // count after the last write bounds it: the socket is asked again only
    // when that bound passes the limit, not for every frame of a fan-out.
    qint64 pending = m_outBuffer.size() + m_socketBytesAfterLastWrite;
    if (pending > kMaxPendingOutputBytes) {
        m_socketBytesAfterLastWrite = socketOutputBytes();
        pending = m_outBuffer.size() + m_socketBytesAfterLastWrite;
        if (pending > kMaxPendingOutputBytes) {
            qCritical() << "The client does not read:" << pending
                        << "bytes wait to be sent, more than the limit of" << kMaxPendingOutputBytes
                        << "bytes. Aborting the connection.";
            abortConnection();
            return;
        }
    }
    // The same bound counts against the budget of all connections; the
    // socket's writes bring the share down as they happen.
    m_pendingOutputShare.set(pending);
    followWrites();
    if (m_pendingOutputShare.isTold()) {
        onPendingOutputOverBudget();
        return;
    }
    if (m_outBuffer.size() <= kMaxOutBufferBytesToFlush) {
        postFlush();
    } else {
        qCritical() << "Unable to send networkMessage to client because m_outBuffer is full.";
        armFlushRetry();
    }
}

void TcpSocketWorker::flushOutBuffer()
{
    if (m_outBuffer.isEmpty() || m_isDisconnectionReported) {
        return;
    }
    const qint64 written = m_socket->write(m_outBuffer);
    if (written < 0) {
        // Keeping the bytes would only make every later send fail the same
        // way; the client reconnects.
        qCritical() << "QTcpSocket write error.";
        abortConnection();
        return;
    }
    // Flushed while the buffer still holds its bytes: the socket keeps a
    // large write as a reference to them, and lets go of a block it shares
    // once the block is written, where it would keep one it owns alone.
    m_socket->flush();
    m_socketBytesAfterLastWrite = socketOutputBytes();
    if (written == m_outBuffer.size()) {
        // An idle connection keeps no allocation of its largest burst.
        m_outBuffer = QByteArray();
    } else {
        m_outBuffer.remove(0, written);
    }
    updatePendingOutputShare();
    if (!m_outBuffer.isEmpty()) {
        qDebug() << "Not all data has been sent to the client. Another flushOutBuffer call will be "
                    "made.";
        armFlushRetry();
    }
}

void TcpSocketWorker::postFlush()
{
    // Messages already queued to this thread are appended before the posted
    // flush runs, so a burst leaves in one write and one TLS record instead
    // of one per message.
    if (m_isFlushPosted) {
        return;
    }
    m_isFlushPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_isFlushPosted = false;
            flushOutBuffer();
        },
        Qt::QueuedConnection);
}

void TcpSocketWorker::onFlushRetryTimeout()
{
    m_isFlushRetryArmed = false;
    flushOutBuffer();
}

void TcpSocketWorker::armFlushRetry()
{
    // One pending retry is enough: it writes whatever waits by then.
    if (m_isFlushRetryArmed || !m_flushRetryTimer) {
        return;
    }
    m_isFlushRetryArmed = true;
    m_flushRetryTimer->start();
}

void TcpSocketWorker::onPingTimeout()
{
    if (m_isDisconnectionReported) {
        return;
    }
    // A read since the watch was set starts the silence anew: the watch
    // waits for what is left of it. Within the timer's own earliness the
    // silence counts as complete.
    const qint64 left = kPingTimeoutMillis - (GreenTimerContext::now() - m_lastReadMillis);
    if (left > GreenTimerContext::kEarlyMillis) {
        m_pingTimer->setInterval(left);
        m_pingTimer->start();
        return;
    }
    qDebug() << "Ping timeout.";
    abortConnection();
}

void TcpSocketWorker::onSocketDisconnectedFromHost()
{
    qDebug() << "Disconnected From Host.";
    reportDisconnection();
}

void TcpSocketWorker::watchWrites(bool isWatching)
{
    // What the socket hands on to the system no longer counts against the
    // process's output.
    m_isWatchingWrites = isWatching;
    QSslSocket *sslSocket = m_sslSocket;
    if (!isWatching) {
        disconnect(m_socket, &QTcpSocket::bytesWritten, this,
                   &TcpSocketWorker::updatePendingOutputShare);
        if (sslSocket) {
            disconnect(sslSocket, &QSslSocket::encryptedBytesWritten, this,
                       &TcpSocketWorker::updatePendingOutputShare);
        }
        return;
    }
    connect(m_socket, &QTcpSocket::bytesWritten, this, &TcpSocketWorker::updatePendingOutputShare);
    if (sslSocket) {
        connect(sslSocket, &QSslSocket::encryptedBytesWritten, this,
                &TcpSocketWorker::updatePendingOutputShare);
    }
}

void TcpSocketWorker::updatePendingOutputShare()
{
    m_pendingOutputShare.set(pendingOutputBytes());
    followWrites();
}

void TcpSocketWorker::followWrites()
{
    // Only a connection whose output counts against the budget needs to
    // learn when the socket passes it on: one that keeps up with its frames
    // counts nothing and pays nothing per write.
    const bool needsWatch
        = m_pendingOutputShare.bytes() > 0 && ConnectionByteBudget::isBookkeepingEnabled();
    if (needsWatch != m_isWatchingWrites) {
        watchWrites(needsWatch);
    }
}

void TcpSocketWorker::onUnfinishedFramesOverBudget()
{
    if (m_isDisconnectionReported) {
        return;
    }
    const ConnectionByteBudget &budget = ConnectionByteBudget::unfinishedFrames();
    qCritical() << "All connections together hold" << budget.totalBytes()
                << "bytes of unfinished frames, more than the limit of" << budget.limit()
                << "bytes; this one holds the most," << m_inBuffer.bufferedBytes()
                << "bytes. Aborting the connection.";
    abortConnection();
}

void TcpSocketWorker::onPendingOutputOverBudget()
{
    if (m_isDisconnectionReported) {
        return;
    }
    const ConnectionByteBudget &budget = ConnectionByteBudget::pendingOutput();
    qCritical() << "The client does not read:" << pendingOutputBytes()
                << "bytes wait to be sent, the most of all connections, which together hold"
                << budget.totalBytes() << "bytes, more than the limit of" << budget.limit()
                << "bytes. Aborting the connection.";
    abortConnection();
}

void TcpSocketWorker::abortConnection()
{
    m_inBuffer.clear();
    m_outBuffer.clear();
    m_socket->abort();
    m_unfinishedFrameShare.set(0);
    m_pendingOutputShare.set(0);
    // An abort of a socket that was no longer connected reports nothing.
    reportDisconnection();
}

void TcpSocketWorker::reportDisconnection()
{
    if (m_isDisconnectionReported) {
        return;
    }
    m_isDisconnectionReported = true;
    // Behind every message this connection handed up before.
    m_receivedMessages->appendDisconnection(m_link);
}

} // namespace tcp_connection_impl
