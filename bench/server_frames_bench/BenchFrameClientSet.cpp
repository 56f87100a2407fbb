/*
 * Spreads TLS clients over worker threads and times their rounds from the thread that calls in.
 * Work reaches a client as a queued call on its own thread. Progress comes back through atomic
 * counters, which a local event loop waits on, so the calling thread keeps serving events
 * meanwhile.
 */
#include "BenchFrameClientSet.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include "BenchFrameClient.h"
#include "BenchSupport.h"

BenchFrameClientSet::BenchFrameClientSet(int clients, int threads, quint16 port,
                                         const QByteArray &requestFrame)
{
    for (int t = 0; t < threads; ++t) {
        m_threads.push_back(std::make_unique<QThread>());
        m_threads.back()->start();
    }
    for (int c = 0; c < clients; ++c) {
        auto *client = new BenchFrameClient(
            port, requestFrame, [this] { ++m_connected; }, [this] { onRoundDone(); });
        // Round robin: with 64 clients on 4 threads, client 5 lands on thread 1 and each thread
        // gets 16.
        QThread *thread = m_threads.at(c % threads).get();
        client->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, client, &QObject::deleteLater);
        m_clients.append(client);
        QMetaObject::invokeMethod(client, &BenchFrameClient::connectToServer, Qt::QueuedConnection);
    }
}

BenchFrameClientSet::~BenchFrameClientSet()
{
    // The clients go with their threads' last pass.
    for (auto &thread : m_threads) {
        // Waiting matters because the clients' callbacks capture this set and touch its counters.
        thread->quit();
        thread->wait();
    }
}

bool BenchFrameClientSet::connectAll()
{
    QEventLoop loop;
    QTimer poll;
    // The connected callback only raises a counter and wakes nobody, hence the polling.
    QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (m_connected.load() == m_clients.size()) {
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return m_connected.load() == m_clients.size();
}

double BenchFrameClientSet::run(int requestsPerClient, int outstanding, int timeoutMillis)
{
    if (m_hasTimedOut) {
        return -1;
    }
    QEventLoop loop;
    m_loop = &loop;
    // Loop and count are set before any round is queued, since a client may finish before exec()
    // starts.
    m_unfinished = int(m_clients.size());
    const auto start = bench_support::Clock::now();
    for (BenchFrameClient *client : m_clients) {
        QMetaObject::invokeMethod(
            client,
            [client, requestsPerClient, outstanding] {
                client->startRound(requestsPerClient, outstanding);
            },
            Qt::QueuedConnection);
    }
    QTimer::singleShot(timeoutMillis, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = bench_support::secondsSince(start);
    m_loop = nullptr;
    if (m_unfinished.load() > 0) {
        m_hasTimedOut = true;
        return -1;
    }
    return seconds;
}

void BenchFrameClientSet::onRoundDone()
{
    // On a client thread; the last one to finish wakes the main loop.
    if (--m_unfinished == 0) {
        // Null once the round has timed out.
        if (QEventLoop *loop = m_loop.load()) {
            // Queued, so that the quit runs on the loop's thread; a direct call before exec()
            // would be lost.
            QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
    }
}
