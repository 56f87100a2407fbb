#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <memory>
#include <vector>

class BenchFrameClient;
class QEventLoop;
class QThread;

// The same clients for every server measured: a number of TLS connections
// spread over client threads of their own, so that the main thread is left
// to the server that needs it.
class BenchFrameClientSet
{
public:
    BenchFrameClientSet(int clients, int threads, quint16 port, const QByteArray &requestFrame);
    ~BenchFrameClientSet();

    // Serves the main event loop until every client finished its handshake.
    bool connectAll();
    // Every client sends its requests with the given number outstanding;
    // serves the main event loop until every answer is in and returns the
    // seconds that took. A round not done within the time-out returns -1,
    // and so does every round after it: the clients' state is then unknown.
    double run(int requestsPerClient, int outstanding, int timeoutMillis = 60000);

private:
    void onRoundDone();

    std::vector<std::unique_ptr<QThread>> m_threads;
    QList<BenchFrameClient *> m_clients;
    std::atomic<int> m_connected {0};
    std::atomic<int> m_unfinished {0};
    std::atomic<QEventLoop *> m_loop {nullptr};
    bool m_hasTimedOut = false;
};
