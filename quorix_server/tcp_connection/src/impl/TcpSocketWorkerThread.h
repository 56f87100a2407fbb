#pragma once

#include <QList>
#include <QSharedPointer>
#include <QThread>

#include <memory>

#include "NetworkMessage.h"
#include "impl/OutgoingMessageBatch.h"
#include "impl/ReceivedMessageQueue.h"

namespace tcp_connection_impl {

class TcpSocketWorker;

// One of the threads that serve the sockets of all client connections. Its
// event loop runs under the execution monitor, so that a fault while a
// frame is cut or written becomes a crash report.
class TcpSocketWorkerThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kNumberOfThreads = 4;

    // Starts at once.
    TcpSocketWorkerThread();
    // Ends the event loop and waits for it, however long that takes.
    ~TcpSocketWorkerThread() override;

    // The process-wide set, made on first use and ended at process exit.
    static const QList<TcpSocketWorkerThread *> &threads();
    // A thread of the set, drawn uniformly.
    static TcpSocketWorkerThread *randomThread();

    // An object living on this thread for as long as the thread runs: work
    // posted to it runs in order with what was posted to the workers. The
    // sends the main thread has batched for this thread so far are handed
    // over first, so that such work comes after them as well.
    QObject *context();

    // Where the workers of this thread hand up what they decode; used on
    // this thread.
    ReceivedMessageQueue *receivedMessages() { return &m_receivedMessages; }

    // Main thread: a send to a worker of this thread, handed over with the
    // others of the current pass.
    void queueSend(TcpSocketWorker *worker,
                   QSharedPointer<client_server_protocol::NetworkMessage> message);
    // Main thread: one frame for many workers of this thread, all but
    // skipped, in order with the other sends.
    void queueFrame(const QList<TcpSocketWorker *> &workers, const QByteArray &frame,
                    const TcpSocketWorker *skipped);
    // Main thread: the worker is deleted on this thread after every send
    // queued to it.
    void deleteWorkerAfterSends(TcpSocketWorker *worker);
    // Main thread: hands over this thread's batched sends now, unless the
    // storage has writes not committed yet.
    void flushSends();
    // Main thread: the same for every thread of the set.
    static void flushAllSends();

protected:
    void run() override;

private:
    // The storage's writes ended: what every thread held leaves, turned into
    // failures when the writes were rolled back.
    static void releaseAllSends(bool discarded);

    std::unique_ptr<QObject> m_context;
    ReceivedMessageQueue m_receivedMessages;
    OutgoingMessageBatch m_outgoingMessages;
};

} // namespace tcp_connection_impl
