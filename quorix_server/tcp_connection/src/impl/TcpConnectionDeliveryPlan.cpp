#include "impl/TcpConnectionDeliveryPlan.h"

#include <QMetaObject>

#include "TcpConnection.h"
#include "impl/TcpSocketWorker.h"
#include "impl/TcpSocketWorkerThread.h"

#include <algorithm>

namespace tcp_connection_impl {

TcpConnectionDeliveryPlan::TcpConnectionDeliveryPlan(const QList<TcpConnection *> &connections)
{
    for (const TcpConnection *connection : connections) {
        if (!connection) {
            continue;
        }
        // Four threads at most: a short list beats a hash.
        auto it = std::find_if(m_groups.begin(), m_groups.end(), [connection](const Group &group) {
            return group.thread == connection->m_workerThread;
        });
        if (it == m_groups.end()) {
            m_groups.push_back(Group {connection->m_workerThread, {}});
            it = m_groups.end() - 1;
            it->workers.reserve(connections.size());
        }
        it->workers.append(connection->m_worker);
    }
}

void TcpConnectionDeliveryPlan::send(const QByteArray &frame, const TcpConnection *except) const
{
    const TcpSocketWorker *skipped = except ? except->m_worker : nullptr;
    for (const Group &group : m_groups) {
        // The workers are alive when this runs: a connection deletes its
        // worker later on the same thread, after what was queued before.
        group.thread->queueFrame(group.workers, frame, skipped);
    }
}

} // namespace tcp_connection_impl
