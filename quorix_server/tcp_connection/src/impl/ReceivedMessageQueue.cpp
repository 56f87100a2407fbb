#include "impl/ReceivedMessageQueue.h"

#include <QMetaObject>

#include <atomic>
#include <exception>
#include <iterator>

#include "TcpConnection.h"
#include "impl/ConnectionLink.h"
#include "impl/TcpSocketWorkerThread.h"
#include "prime/CommitGate.h"

namespace tcp_connection_impl {

using client_server_protocol::NetworkMessage;

namespace {

// Deliveries of all four queues, nested ones included; main thread only.
int g_deliveryDepth = 0;
// Deliveries posted to the main thread that have not begun yet, of all
// four queues.
std::atomic<int> g_postedDeliveries = 0;

} // namespace

// Counts a delivery in and out, whichever way it leaves: a receiver's
// exception must neither stop the sends made meanwhile for good nor strand
// the rest of the batch.
class ReceivedMessageQueue::DeliveryScope
{
public:
    explicit DeliveryScope(ReceivedMessageQueue *queue)
        : m_queue(queue)
    {
        ++g_deliveryDepth;
        ++m_queue->m_deliveryDepth;
    }

    ~DeliveryScope()
    {
        --m_queue->m_deliveryDepth;
        if (m_queue->m_deliveryDepth == 0) {
            if (m_queue->m_next < m_queue->m_delivering.size()) {
                ReceivedMessageQueue *queue = m_queue;
                ++g_postedDeliveries;
                QMetaObject::invokeMethod(
                    queue->m_mainThreadContext,
                    [queue] {
                        --g_postedDeliveries;
                        queue->deliver({});
                    },
                    Qt::QueuedConnection);
            } else {
                m_queue->m_delivering.clear();
                m_queue->m_next = 0;
            }
        }
        if (--g_deliveryDepth == 0) {
            // With nothing more received waiting, the answers held for this
            // pass's writes need not wait for the rest of the event loop's
            // pass: its COMMIT is made now. With more waiting, it joins the
            // pass's one COMMIT. Never while an exception leaves the
            // delivery: what it wrote is about to be undone.
            if (g_postedDeliveries.load() == 0 && std::uncaught_exceptions() == 0) {
                CommitGate::instance()->requestCommit();
            }
            TcpSocketWorkerThread::flushAllSends();
        }
    }

    DeliveryScope(const DeliveryScope &) = delete;
    DeliveryScope &operator=(const DeliveryScope &) = delete;

private:
    ReceivedMessageQueue *m_queue;
};

ReceivedMessageQueue::ReceivedMessageQueue(QObject *mainThreadContext, QObject *socketThreadContext)
    : m_mainThreadContext(mainThreadContext)
    , m_socketThreadContext(socketThreadContext)
{ }

ReceivedMessageQueue::~ReceivedMessageQueue() = default;

void ReceivedMessageQueue::append(const std::shared_ptr<ConnectionLink> &link,
                                  std::unique_ptr<NetworkMessage> message)
{
    collect(Entry {link, std::move(message)});
}

void ReceivedMessageQueue::appendDisconnection(const std::shared_ptr<ConnectionLink> &link)
{
    collect(Entry {link, nullptr});
}

void ReceivedMessageQueue::collect(Entry entry)
{
    m_collected.push_back(std::move(entry));
    if (m_collected.size() >= kMaxEntriesPerHandOver) {
        handOver();
        return;
    }
    // Runs once the thread has served what is ready now: every socket the
    // pass reads adds to the same batch.
    if (!m_isHandOverPosted) {
        m_isHandOverPosted = true;
        QMetaObject::invokeMethod(
            m_socketThreadContext,
            [this] {
                m_isHandOverPosted = false;
                handOver();
            },
            Qt::QueuedConnection);
    }
}

void ReceivedMessageQueue::handOver()
{
    if (m_collected.empty()) {
        return;
    }
    std::vector<Entry> batch;
    batch.swap(m_collected);
    m_collected.reserve(batch.size());
    // A batch that never runs (the main side went first) is freed with the
    // posted call.
    ++g_postedDeliveries;
    QMetaObject::invokeMethod(
        m_mainThreadContext,
        [this, batch = std::move(batch)]() mutable {
            --g_postedDeliveries;
            deliver(std::move(batch));
        },
        Qt::QueuedConnection);
}

void ReceivedMessageQueue::deliver(std::vector<Entry> batch)
{
    if (m_next == m_delivering.size()) {
        m_delivering = std::move(batch);
        m_next = 0;
    } else {
        m_delivering.insert(m_delivering.end(), std::make_move_iterator(batch.begin()),
                            std::make_move_iterator(batch.end()));
    }
    DeliveryScope scope(this);
    while (m_next < m_delivering.size()) {
        // Taken out before the receivers run: they may delete connections
        // or deliver the next batch from a nested event loop.
        const Entry entry = std::move(m_delivering[m_next]);
        ++m_next;
        TcpConnection *connection = entry.link->connection;
        if (!connection) {
            continue;
        }
        if (entry.message) {
            connection->onNetworkMessageCreated(*entry.message);
        } else {
            connection->onDisconnectedFromHost();
        }
    }
}

} // namespace tcp_connection_impl
