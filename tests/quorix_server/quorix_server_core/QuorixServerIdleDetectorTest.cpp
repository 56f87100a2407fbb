/*
 * Drives the idle countdown with real loopback connections and with empty pools, and watches it
 * through its log lines, its timer and the end of the event loop. PoolWithClients changes the
 * number of pooled connections and returns only when the pool shows the change, so a test can look
 * at the log right afterwards. Expected lines are compared as whole lists, which also catches a
 * line logged twice or too many.
 */
#include "QuorixServerIdleDetector.h"
#include "LogCapture.h"
#include "TcpConnectionPool.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QString kCanceled = QStringLiteral("Idle timeout canceled by incoming connection.");
const QString kQuit = QStringLiteral("Quit by idle timeout");

QString setTo(int seconds)
{
    return QStringLiteral("Idle timeout is set to %1 seconds.").arg(seconds);
}

// Real clients on loopback whose accepted sockets go into the pool, as the
// protocol sniffer hands them over.
class PoolWithClients
{
public:
    // Port 0 lets the system pick a free port, which connectClient() reads back. The loop empties
    // the queue because one signal may stand for several waiting sockets.
    PoolWithClients()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // nextPendingConnection() returns a child of the server; without a parent the
                // socket no longer depends on the server's lifetime.
                socket->setParent(nullptr);
                m_pool.add(socket);
            }
        });
    }

    TcpConnectionPool *pool() { return &m_pool; }

    // Returns the client's index once the pool holds its connection.
    int connectClient()
    {
        // Taken before connecting, so the wait is for exactly one more connection than now; it
        // relies on no other client coming or going meanwhile.
        const int expected = m_pool.numberOfConnections() + 1;
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        m_clients.push_back(std::move(client));
        EXPECT_TRUE(waitUntil([&] { return m_pool.numberOfConnections() == expected; }));
        // The index stays valid for the whole test, since disconnectClient() leaves the closed
        // socket in the vector.
        return int(m_clients.size()) - 1;
    }

    void disconnectClient(int index)
    {
        const int expected = m_pool.numberOfConnections() - 1;
        m_clients.at(index)->disconnectFromHost();
        EXPECT_TRUE(waitUntil([&] { return m_pool.numberOfConnections() == expected; }));
    }

private:
    // Members are destroyed in reverse order: first the clients, then the pool, and last the
    // server, whose handler refers to the pool.
    QTcpServer m_server;
    TcpConnectionPool m_pool {nullptr};
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};

// The detector's own lines; the connections in the pool log their own.
QStringList debugAndInfo(const LogCapture &log)
{
    QStringList lines;
    for (const LogCapture::Entry &entry : log.entries()) {
        if ((entry.type == QtDebugMsg || entry.type == QtInfoMsg)
            && (entry.message.startsWith(QStringLiteral("Idle timeout"))
                || entry.message.startsWith(QStringLiteral("Quit by idle timeout"))))
            lines.append(entry.message);
    }
    return lines;
}

} // namespace

TEST(QuorixServerIdleDetectorTest, CountsDownOnlyWhileThePoolIsEmpty)
{
    PoolWithClients clients;
    LogCapture log;
    QObject owner;
    QElapsedTimer clock;
    clock.start();
    // No test code deletes the detector, so its lifetime rests on owner, which is declared after
    // clients and therefore destroyed before the pool.
    new QuorixServerIdleDetector(1, clients.pool(), &owner);
    EXPECT_EQ(debugAndInfo(log), QStringList({setTo(1)}));

    // A client in time stops the countdown; a second client and the first
    // one leaving change nothing while one stays.
    log.clear();
    const int first = clients.connectClient();
    // Had the first client taken a second or longer, the countdown could have run out already and
    // the expected log would not hold.
    ASSERT_LT(clock.elapsed(), 1000) << "the machine is too slow for this test";
    const int second = clients.connectClient();
    clients.disconnectClient(first);
    const qint64 busySince = clock.elapsed();
    // 1500 ms is longer than the one-second timeout, so a countdown that was still running would
    // have logged its quit line by now.
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() > busySince + 1500; }));
    EXPECT_EQ(debugAndInfo(log), QStringList({kCanceled}));

    // The last one leaving starts it again, and it runs out a second later.
    log.clear();
    clients.disconnectClient(second);
    // The countdown began during the disconnect, slightly before this restart. One second less 5 %
    // is 950 ms, and the bound of 900 leaves 50 ms for that lag.
    clock.restart();
    EXPECT_EQ(debugAndInfo(log), QStringList({setTo(1)}));
    ASSERT_TRUE(waitUntil([&] { return log.contains(kQuit); }));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(debugAndInfo(log), QStringList({setTo(1), kQuit}));
}

TEST(QuorixServerIdleDetectorTest, RunningCountdownIsNotRestarted)
{
    PoolWithClients clients;
    LogCapture log;
    QObject owner;
    QElapsedTimer clock;
    clock.start();
    auto *detector = new QuorixServerIdleDetector(2, clients.pool(), &owner);
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() > 1000; }));
    // Called about 1000 ms into a 2000 ms countdown. A restart here would end no earlier than 1000
    // + 1900 = 2900 ms, which is the upper bound below; an untouched countdown ends near 2000.
    detector->checkConnections();
    ASSERT_TRUE(waitUntil([&] { return log.contains(kQuit); }));
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_LT(clock.elapsed(), 2900);
    EXPECT_EQ(debugAndInfo(log), QStringList({setTo(2), kQuit}));
}

TEST(QuorixServerIdleDetectorTest, TimeOutIsClampedToWhatATimerCanWait)
{
    const int maxMillis = std::numeric_limits<int>::max();
    struct Case
    {
        const char *name;
        qint32 seconds;
        int intervalMillis;
    };
    // The interval is an int of milliseconds, at most 2147483647. So 2147483 seconds still fit as
    // 2147483000 ms, while 2147484 seconds would be 2147484000 ms and are cut to the maximum.
    // Negative values become 0.
    const Case cases[] = {
        {"one minute", 60, 60000},
        {"the longest that fits", maxMillis / 1000, (maxMillis / 1000) * 1000},
        {"one second more", maxMillis / 1000 + 1, maxMillis},
        {"largest option value", std::numeric_limits<qint32>::max(), maxMillis},
        {"negative", -5, 0},
        {"most negative", std::numeric_limits<qint32>::min(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TcpConnectionPool pool(nullptr);
        QObject owner;
        auto *detector = new QuorixServerIdleDetector(c.seconds, &pool, &owner);
        // The timer is found as a child of the detector; the event loop does not run in this test,
        // so even an interval of 0 cannot fire.
        auto *timer = detector->findChild<QTimer *>();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), c.intervalMillis);
        EXPECT_TRUE(timer->isSingleShot());
        // Active for negative values too: they mean a timeout at the next pass of the event loop,
        // not a detector that is switched off.
        EXPECT_TRUE(timer->isActive());
    }
}

TEST(QuorixServerIdleDetectorTest, TimeOutEndsTheEventLoop)
{
    TcpConnectionPool pool(nullptr);
    QObject owner;
    LogCapture log;
    new QuorixServerIdleDetector(1, &pool, &owner);
    // A guard, so that a detector that never quits fails instead of hanging.
    QTimer::singleShot(30000, QCoreApplication::instance(), [] { QCoreApplication::exit(7); });
    QElapsedTimer clock;
    clock.start();
    // 0 is the exit code of a normal quit, whereas the guard would end the loop with 7.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_GE(clock.elapsed(), 900);
    // Only the quit line is at info level; the line announcing the countdown must be logged at
    // another one.
    EXPECT_EQ(log.messages(QtInfoMsg), QStringList({kQuit}));
}
