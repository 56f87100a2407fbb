#pragma once

#include <QSharedPointer>

#include <cstddef>
#include <utility>
#include <vector>

#include "NetworkMessage.h"

class QObject;

namespace tcp_connection_impl {

class TcpSocketWorker;

// Sends made on the main thread to the connections of one socket thread,
// collected while the main thread's current pass lasts and then handed to
// the socket thread in one posted call, in the order they were made. The
// workers named here are alive when the call runs: a connection hands over
// what it queued before it asks for its worker's deletion.
class OutgoingMessageBatch
{
public:
    // A pass that sends this many hands them over at once, so that the
    // socket thread can write while the main thread goes on.
    static constexpr std::size_t kMaxSendsPerHandOver = 256;

    // mainThreadContext lives on the main thread, socketThreadContext on
    // the socket thread.
    OutgoingMessageBatch(QObject *mainThreadContext, QObject *socketThreadContext);
    ~OutgoingMessageBatch();
    OutgoingMessageBatch(const OutgoingMessageBatch &) = delete;
    OutgoingMessageBatch &operator=(const OutgoingMessageBatch &) = delete;

    // Main thread.
    void append(TcpSocketWorker *worker,
                QSharedPointer<client_server_protocol::NetworkMessage> message);
    // Hands what was collected to the socket thread; nothing when empty.
    void flush();

private:
    using Send
        = std::pair<TcpSocketWorker *, QSharedPointer<client_server_protocol::NetworkMessage>>;

    QObject *m_mainThreadContext;
    QObject *m_socketThreadContext;
    std::vector<Send> m_sends;
    bool m_isFlushPosted = false;
};

} // namespace tcp_connection_impl
