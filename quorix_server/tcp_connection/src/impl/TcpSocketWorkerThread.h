#pragma once

#include <QList>
#include <QThread>

namespace tcp_connection_impl {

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
    // posted to it runs in order with what was posted to the workers.
    QObject *context() const { return m_context; }

protected:
    void run() override;

private:
    QObject *m_context;
};

} // namespace tcp_connection_impl
