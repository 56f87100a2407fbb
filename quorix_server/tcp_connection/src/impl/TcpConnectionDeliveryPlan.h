#pragma once

#include <QByteArray>
#include <QList>

#include <vector>

class TcpConnection;

namespace tcp_connection_impl {

class TcpSocketWorker;
class TcpSocketWorkerThread;

// Connections grouped by the socket thread that serves them, in list order
// within each group: what a send to many connections hands each thread in
// one call. Built once for a list that is sent to again and again, a send
// then costs the main thread one post per thread, whatever the number of
// connections.
class TcpConnectionDeliveryPlan
{
public:
    // Null entries are skipped.
    explicit TcpConnectionDeliveryPlan(const QList<TcpConnection *> &connections);

    // The frame to every connection of the plan but except (which may be
    // null or not in the plan). The connections must all still exist.
    void send(const QByteArray &frame, const TcpConnection *except = nullptr) const;

private:
    struct Group
    {
        TcpSocketWorkerThread *thread;
        QList<TcpSocketWorker *> workers;
    };

    std::vector<Group> m_groups;
};

} // namespace tcp_connection_impl
