#pragma once

#include <QObject>

#include <cstddef>
#include <memory>
#include <vector>

#include "NetworkMessage.h"

namespace tcp_connection_impl {

struct ConnectionLink;

// Messages and disconnections on their way from one socket thread to the
// main thread. What the thread's workers produce in one pass of its event
// loop, for all their connections, crosses in one posted call: one wake-up
// of the main thread and one event instead of one of each per message. The
// main thread delivers in arrival order, which is each connection's order,
// and drops what belongs to a connection that is gone.
class ReceivedMessageQueue
{
public:
    // A pass that produced this many entries hands them over at once, so
    // that the main thread can start on them while the rest is cut.
    static constexpr std::size_t kMaxEntriesPerHandOver = 256;

    // mainThreadContext lives on the main thread, socketThreadContext on
    // the socket thread; both outlive the queue's posted calls or take them
    // with them.
    ReceivedMessageQueue(QObject *mainThreadContext, QObject *socketThreadContext);
    ~ReceivedMessageQueue();
    ReceivedMessageQueue(const ReceivedMessageQueue &) = delete;
    ReceivedMessageQueue &operator=(const ReceivedMessageQueue &) = delete;

    // Socket thread.
    void append(const std::shared_ptr<ConnectionLink> &link,
                std::unique_ptr<client_server_protocol::NetworkMessage> message);
    // Delivered after every message appended before it.
    void appendDisconnection(const std::shared_ptr<ConnectionLink> &link);

private:
    struct Entry
    {
        std::shared_ptr<ConnectionLink> link;
        // Null for the disconnection.
        std::unique_ptr<client_server_protocol::NetworkMessage> message;
    };
    class DeliveryScope;

    void collect(Entry entry);
    void handOver();
    void deliver(std::vector<Entry> batch);

    QObject *m_mainThreadContext;
    QObject *m_socketThreadContext;

    // Socket thread only.
    std::vector<Entry> m_collected;
    bool m_isHandOverPosted = false;

    // Main thread only. A receiver may run a nested event loop that brings
    // the next batch while this one is half delivered: batches join the end
    // of one queue and every delivery takes from its front, so nothing
    // overtakes.
    std::vector<Entry> m_delivering;
    std::size_t m_next = 0;
    int m_deliveryDepth = 0;
};

} // namespace tcp_connection_impl
