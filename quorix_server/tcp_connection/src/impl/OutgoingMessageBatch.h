#pragma once

#include <QByteArray>
#include <QList>
#include <QSharedPointer>

#include <cstddef>
#include <variant>
#include <vector>

#include "NetworkMessage.h"

class QObject;

namespace tcp_connection_impl {

class TcpSocketWorker;

// Sends made on the main thread to the connections of one socket thread,
// collected while the main thread's current pass lasts and then handed to
// the socket thread in one posted call, in the order they were made. The
// workers named here are alive when the call runs: a connection hands its
// worker's deletion over through the batch, after what it queued.
//
// While the process's CommitGate holds (the storage has writes not yet
// committed) nothing is handed over: what a pass announces leaves once the
// pass's COMMIT went through, and a pass rolled back turns its answers into
// error responses and drops its events.
class OutgoingMessageBatch
{
public:
    // A pass that sends this many hands them over at once, so that the
    // socket thread can write while the main thread goes on.
    static constexpr std::size_t kMaxSendsPerHandOver = 256;

    // What release did to the sends held for a rolled-back pass.
    struct DiscardCounts
    {
        int answersTurnedIntoErrors = 0;
        int eventsDropped = 0;
    };

    // mainThreadContext lives on the main thread, socketThreadContext on
    // the socket thread.
    OutgoingMessageBatch(QObject *mainThreadContext, QObject *socketThreadContext);
    ~OutgoingMessageBatch();
    OutgoingMessageBatch(const OutgoingMessageBatch &) = delete;
    OutgoingMessageBatch &operator=(const OutgoingMessageBatch &) = delete;

    // Main thread.
    void append(TcpSocketWorker *worker,
                QSharedPointer<client_server_protocol::NetworkMessage> message);
    // One frame for many workers of this thread, all but skipped.
    void appendFrame(const QList<TcpSocketWorker *> &workers, const QByteArray &frame,
                     const TcpSocketWorker *skipped);
    // The worker is deleted on its thread after every send queued to it.
    void appendWorkerDeletion(TcpSocketWorker *worker);
    // Hands what was collected to the socket thread; nothing when empty or
    // while the gate holds.
    void flush();
    // The gate ended its hold: hands everything over, after turning what
    // was held for a rolled-back pass into failures when discarded.
    DiscardCounts release(bool discarded);

private:
    struct MessageSend
    {
        TcpSocketWorker *worker;
        QSharedPointer<client_server_protocol::NetworkMessage> message;
    };
    struct FrameSend
    {
        QList<TcpSocketWorker *> workers;
        QByteArray frame;
        const TcpSocketWorker *skipped;
    };
    struct WorkerDeletion
    {
        TcpSocketWorker *worker;
    };
    using Send = std::variant<MessageSend, FrameSend, WorkerDeletion>;

    void collect(Send send);
    DiscardCounts discardHeld();

    QObject *m_mainThreadContext;
    QObject *m_socketThreadContext;
    std::vector<Send> m_sends;
    // Where the sends made while the gate holds begin; what comes before
    // was made before the writes and only waits to keep the order.
    std::size_t m_heldFrom = kNotHeld;
    bool m_isFlushPosted = false;

    static constexpr std::size_t kNotHeld = std::size_t(-1);
};

} // namespace tcp_connection_impl
