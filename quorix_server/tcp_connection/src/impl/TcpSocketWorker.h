#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

#include <atomic>
#include <memory>

#include "NetworkMessage.h"
#include "impl/ConnectionByteBudget.h"
#include "impl/SocketStreamReader.h"

class GreenTimer;
class QSslSocket;
class QTcpSocket;

namespace tcp_connection_impl {

struct ConnectionLink;
class ReceivedMessageQueue;

// All socket work of one connection, on its socket thread: reading and
// cutting frames, decoding, encoding, writing and the inactivity watch.
// What it decodes, and its disconnection, go up through its thread's queue
// of received messages, tagged with the connection's link; what it sends
// comes down in the main thread's batches. Either way a message whose
// receiver is gone before it arrives is freed, never delivered.
class TcpSocketWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kPingTimeoutMillis = 31500;
    static constexpr qint64 kFlushRetryMillis = 100;
    // A send starts no write while more than this waits in the own buffer.
    static constexpr qsizetype kMaxOutBufferBytesToFlush = 10485760;
    // Own buffer and the socket's unwritten bytes together; a client that
    // lets this much pile up is cut off and resynchronises on reconnecting.
    static constexpr qint64 kMaxPendingOutputBytes = 64 * 1024 * 1024;
    // Bytes taken off the socket per read step: what the receive buffer may
    // exceed its limit by.
    static constexpr qint64 kReadChunkBytes = 1024 * 1024;
    // The largest frame data a connection may announce before a user
    // session is bound to it. What a client sends before login (handshake,
    // login, self-registration and the checks around it) is a few short
    // texts: well under 4 KiB even with long names and addresses.
    static constexpr int kMaxDataLengthBeforeLogin = 64 * 1024;

    // Becomes the socket's parent; the socket dies with the worker. The
    // queue is that of the thread the worker is about to move to.
    TcpSocketWorker(QTcpSocket *socket, ReceivedMessageQueue *receivedMessages,
                    std::shared_ptr<ConnectionLink> link);
    ~TcpSocketWorker() override;

    // What waits to be written: the own buffer and the socket's (for a TLS
    // socket both its plain and its encrypted bytes).
    qint64 pendingOutputBytes() const;

    // From any thread: a user session is bound to the connection, which may
    // send frames of the full size from now on.
    void allowFullSizeFrames() { m_isFullSizeAllowed.store(true, std::memory_order_release); }

public slots:
    // The first call on the socket thread.
    void start();
    void sendToClientWithDeletion(QSharedPointer<client_server_protocol::NetworkMessage> message);
    // A frame already encoded, whose bytes other connections share.
    void sendFrame(const QByteArray &frame);
    void onPingTimeout();

private slots:
    void onSocketReadyRead();
    void flushOutBuffer();
    void onSocketDisconnectedFromHost();
    void onFlushRetryTimeout();
    void updatePendingOutputShare();

private:
    // The socket's own unwritten bytes (for a TLS socket its plain and its
    // encrypted ones).
    qint64 socketOutputBytes() const;
    void armFlushRetry();
    void postFlush();
    void abortConnection();
    void reportDisconnection();
    void followWrites();
    void watchWrites(bool isWatching);
    void onUnfinishedFramesOverBudget();
    void onPendingOutputOverBudget();

    QTcpSocket *m_socket;
    // The same socket when it speaks TLS, else null.
    QSslSocket *m_sslSocket;
    ReceivedMessageQueue *m_receivedMessages;
    std::shared_ptr<ConnectionLink> m_link;
    SocketStreamReader m_inBuffer;
    QByteArray m_outBuffer;
    // socketOutputBytes() after this worker's last write to the socket.
    qint64 m_socketBytesAfterLastWrite = 0;
    GreenTimer *m_pingTimer = nullptr;
    // GreenTimerContext::now() of the last read, or of the start.
    qint64 m_lastReadMillis = 0;
    GreenTimer *m_flushRetryTimer = nullptr;
    bool m_isFlushRetryArmed = false;
    bool m_isFlushPosted = false;
    bool m_isDisconnectionReported = false;
    // Connected to the socket's written signals, while the output counts
    // against the budget.
    bool m_isWatchingWrites = false;
    std::atomic<bool> m_isFullSizeAllowed {false};
    ConnectionByteBudget::Share m_unfinishedFrameShare;
    ConnectionByteBudget::Share m_pendingOutputShare;
};

} // namespace tcp_connection_impl
