#include "impl/OutgoingMessageBatch.h"

#include <QMetaObject>
#include <QObject>

#include "Response.h"
#include "ResponseError.h"
#include "impl/TcpSocketWorker.h"
#include "prime/CommitGate.h"

namespace tcp_connection_impl {

using client_server_protocol::NetworkMessage;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ResponseErrorCode;

namespace {

const QString kCannotSaveText = QStringLiteral("Cannot save the change in the database.");

} // namespace

OutgoingMessageBatch::OutgoingMessageBatch(QObject *mainThreadContext, QObject *socketThreadContext)
    : m_mainThreadContext(mainThreadContext)
    , m_socketThreadContext(socketThreadContext)
{ }

OutgoingMessageBatch::~OutgoingMessageBatch() = default;

void OutgoingMessageBatch::append(TcpSocketWorker *worker, QSharedPointer<NetworkMessage> message)
{
    collect(MessageSend {worker, std::move(message)});
}

void OutgoingMessageBatch::appendFrame(const QList<TcpSocketWorker *> &workers,
                                       const QByteArray &frame, const TcpSocketWorker *skipped)
{
    if (CommitGate::instance()->isHolding()) {
        collect(FrameSend {workers, frame, skipped});
        return;
    }
    // A frame for many goes at once, after what was batched before it.
    flush();
    QMetaObject::invokeMethod(
        m_socketThreadContext,
        [workers, frame, skipped] {
            for (TcpSocketWorker *worker : workers) {
                if (worker != skipped) {
                    worker->sendFrame(frame);
                }
            }
        },
        Qt::QueuedConnection);
}

void OutgoingMessageBatch::appendWorkerDeletion(TcpSocketWorker *worker)
{
    collect(WorkerDeletion {worker});
}

void OutgoingMessageBatch::collect(Send send)
{
    const bool isHolding = CommitGate::instance()->isHolding();
    if (isHolding && m_heldFrom == kNotHeld) {
        m_heldFrom = m_sends.size();
    }
    m_sends.push_back(std::move(send));
    // Held sends go when the gate releases them, all of this batch with
    // them: a posted flush could only find the gate still holding.
    if (isHolding) {
        return;
    }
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
    if (m_sends.empty() || CommitGate::instance()->isHolding()) {
        return;
    }
    m_heldFrom = kNotHeld;
    std::vector<Send> sends;
    sends.swap(m_sends);
    m_sends.reserve(sends.size());
    // Sends that never run (the socket thread has ended) are freed with
    // the posted call.
    QMetaObject::invokeMethod(
        m_socketThreadContext,
        [sends = std::move(sends)]() mutable {
            for (Send &send : sends) {
                if (auto *messageSend = std::get_if<MessageSend>(&send)) {
                    messageSend->worker->sendToClientWithDeletion(std::move(messageSend->message));
                } else if (auto *frameSend = std::get_if<FrameSend>(&send)) {
                    for (TcpSocketWorker *worker : frameSend->workers) {
                        if (worker != frameSend->skipped) {
                            worker->sendFrame(frameSend->frame);
                        }
                    }
                } else {
                    std::get<WorkerDeletion>(send).worker->deleteLater();
                }
            }
        },
        Qt::QueuedConnection);
}

OutgoingMessageBatch::DiscardCounts OutgoingMessageBatch::release(bool discarded)
{
    DiscardCounts counts;
    if (discarded) {
        counts = discardHeld();
    }
    flush();
    return counts;
}

OutgoingMessageBatch::DiscardCounts OutgoingMessageBatch::discardHeld()
{
    DiscardCounts counts;
    if (m_heldFrom == kNotHeld) {
        return counts;
    }
    const ResponseError error(ResponseErrorCode::ServerError, kCannotSaveText);
    std::vector<Send> kept;
    kept.reserve(m_sends.size());
    for (std::size_t i = 0; i < m_sends.size(); ++i) {
        Send &send = m_sends[i];
        if (i < m_heldFrom || std::holds_alternative<WorkerDeletion>(send)) {
            kept.push_back(std::move(send));
            continue;
        }
        if (const auto *frameSend = std::get_if<FrameSend>(&send)) {
            // One event for each connection it was for.
            for (const TcpSocketWorker *worker : frameSend->workers) {
                counts.eventsDropped += worker != frameSend->skipped ? 1 : 0;
            }
            continue;
        }
        auto *messageSend = std::get_if<MessageSend>(&send);
        if (!messageSend->message->isResponse()) {
            ++counts.eventsDropped;
            continue;
        }
        const auto &answer = static_cast<const Response &>(*messageSend->message);
        // A refusal stays what it was: it reported no change.
        if (answer.error().errorCode() != ResponseErrorCode::NoError) {
            kept.push_back(std::move(send));
            continue;
        }
        // The change the answer reports is gone.
        QSharedPointer<Response> errorResponse = Response::createErrorResponse(answer, error);
        if (!errorResponse) {
            // An answer without an error form (a ping's, a handshake's)
            // reports no change either; its request still gets it.
            kept.push_back(std::move(send));
            continue;
        }
        ++counts.answersTurnedIntoErrors;
        kept.push_back(MessageSend {messageSend->worker, errorResponse});
    }
    m_sends.swap(kept);
    m_heldFrom = kNotHeld;
    return counts;
}

} // namespace tcp_connection_impl
