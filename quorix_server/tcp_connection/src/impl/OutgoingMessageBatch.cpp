#include "impl/OutgoingMessageBatch.h"

#include <QMetaObject>
#include <QObject>

#include "impl/TcpSocketWorker.h"

namespace tcp_connection_impl {

using client_server_protocol::NetworkMessage;

OutgoingMessageBatch::OutgoingMessageBatch(QObject *mainThreadContext, QObject *socketThreadContext)
    : m_mainThreadContext(mainThreadContext)
    , m_socketThreadContext(socketThreadContext)
{ }

OutgoingMessageBatch::~OutgoingMessageBatch() = default;

void OutgoingMessageBatch::append(TcpSocketWorker *worker, QSharedPointer<NetworkMessage> message)
{
    m_sends.emplace_back(worker, std::move(message));
    if (m_sends.size() >= kMaxSendsPerHandOver) {
        flush();
        return;
    }
    // Sends wait for the end of the current pass. A delivery of received
    // messages hands every batch over as soon as it ends; the posted flush
    // still covers a receiver that serves a nested event loop and waits
    // there for what its sends bring about.
    if (m_isFlushPosted) {
        return;
    }
    m_isFlushPosted = true;
    QMetaObject::invokeMethod(
        m_mainThreadContext,
        [this] {
            m_isFlushPosted = false;
            flush();
        },
        Qt::QueuedConnection);
}

void OutgoingMessageBatch::flush()
{
    if (m_sends.empty()) {
        return;
    }
    std::vector<Send> sends;
    sends.swap(m_sends);
    m_sends.reserve(sends.size());
    // Sends that never run (the socket thread has ended) are freed with
    // the posted call.
    QMetaObject::invokeMethod(
        m_socketThreadContext,
        [sends = std::move(sends)]() mutable {
            for (auto &[worker, message] : sends) {
                worker->sendToClientWithDeletion(std::move(message));
            }
        },
        Qt::QueuedConnection);
}

} // namespace tcp_connection_impl
