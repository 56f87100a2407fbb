#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

#include "ConnectionTestSupport.h"
#include "LogCapture.h"
#include "impl/ConnectionByteBudget.h"
#include "impl/TcpSocketWorker.h"

using namespace connection_test;
using tcp_connection_impl::ConnectionByteBudget;
using tcp_connection_impl::TcpSocketWorker;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// A frame header announcing this many data bytes, with a checksum that
// would not matter: the data never completes.
QByteArray headerAnnouncing(qint32 dataLength)
{
    QByteArray header = DataFrame::signature();
    header.append(reinterpret_cast<const char *>(&dataLength), 4);
    header.append(4, '\0');
    return header;
}

int destroyedCount(const Server &server)
{
    int count = 0;
    for (TcpConnection *connection : server.created()) {
        count += server.isDestroyed(connection) ? 1 : 0;
    }
    return count;
}

} // namespace

// Before login a connection may announce small frames only: a larger header
// ends it at once with one line, however little of the frame follows, and
// many such connections hold nothing. A bound connection takes the full size.
TEST(ConnectionBoundsTest, LargeFramesBeforeLoginEndTheConnection)
{
    constexpr int kLimit = TcpSocketWorker::kMaxDataLengthBeforeLogin;
    const QString atLimit(kLimit - 7, QLatin1Char('s'));
    struct Case
    {
        const char *name;
        bool isBound;
        QByteArray stream;
        bool isAborted;
    };
    const Case cases[] = {
        {"a frame at the limit before login", false, frameOf(atLimit), false},
        {"one byte over the limit before login", false,
         frameOf(atLimit + QLatin1Char('o')).left(DataFrame::kHeaderSize + 100), true},
        {"the largest frame's header before login", false,
         headerAnnouncing(DataFrame::kDefaultMaxDataLength) + QByteArray(kMiB, 'x'), true},
        {"a megabyte frame after login", true, frameOf(QString(kMiB, QLatin1Char('m'))), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Server server(true);
        server.setAnswering(false);
        server.setBindingSessions(c.isBound);
        Client client(true);
        ASSERT_TRUE(client.connectTo(server.port()));
        ASSERT_TRUE(waitUntil([&] { return server.created().size() == 1; }));
        TcpConnection *connection = server.created().first();
        client.send(c.stream);
        if (c.isAborted) {
            ASSERT_TRUE(waitUntil([&] { return server.isDestroyed(connection); }));
            EXPECT_EQ(log.count(QStringLiteral("was announced before login")), 1)
                << log.messages().join("\n").toStdString();
            EXPECT_TRUE(server.received().isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return server.received().size() == 1; }));
            EXPECT_FALSE(server.isDestroyed(connection));
            EXPECT_EQ(log.count(QStringLiteral("before login")), 0);
        }
    }

    // Sixty of them at once, each trickling on after its header: all end,
    // and the bytes they made the server hold are gone with them.
    LogCapture log;
    Server server(true);
    std::vector<std::unique_ptr<Client>> clients = connectedClients(server, 60);
    ASSERT_EQ(clients.size(), 60u);
    for (auto &client : clients) {
        client->send(headerAnnouncing(DataFrame::kDefaultMaxDataLength)
                     + QByteArray(256 * 1024, 'x'));
    }
    ASSERT_TRUE(waitUntil([&] { return destroyedCount(server) == 60; }));
    EXPECT_EQ(log.count(QStringLiteral("was announced before login")), 60);
    EXPECT_EQ(ConnectionByteBudget::unfinishedFrames().totalBytes(), 0);
}

// Bound connections that each hold most of a largest frame together pass
// the process's budget: the largest holders are ended, the others keep
// their connections, and what is still held fits the budget.
TEST(ConnectionBoundsTest, UnfinishedFramesOfAllConnectionsStayWithinTheBudget)
{
    const qint64 limit = ConnectionByteBudget::unfinishedFrames().limit();
    // Each holds 7 MiB: enough of them to pass the budget by a few.
    const int count = int(limit / (7 * kMiB)) + 3;
    LogCapture log;
    Server server(true);
    server.setBindingSessions(true);
    std::vector<std::unique_ptr<Client>> clients = connectedClients(server, count);
    ASSERT_EQ(int(clients.size()), count);
    const QByteArray partial
        = headerAnnouncing(DataFrame::kDefaultMaxDataLength) + QByteArray(7 * kMiB, 'p');
    for (auto &client : clients) {
        client->send(partial);
    }
    ASSERT_TRUE(
        waitUntil([&] { return log.count(QStringLiteral("bytes of unfinished frames")) >= 1; }));
    ASSERT_TRUE(waitUntil([&] {
        const qint64 total = ConnectionByteBudget::unfinishedFrames().totalBytes();
        // Each counts its bytes in whole steps of 64 KiB.
        return total <= limit
            && total == qint64(count - destroyedCount(server)) * (partial.size() & ~0xffff);
    }));
    EXPECT_LE(ConnectionByteBudget::unfinishedFrames().totalBytes(), limit);
    const int ended = destroyedCount(server);
    EXPECT_GE(ended, 1);
    // One holder per 7 MiB over the budget at most, with room for the
    // arrivals of the same moment.
    EXPECT_LE(ended, 6);
    EXPECT_EQ(log.count(QStringLiteral("bytes of unfinished frames")), ended);
    // The others keep their connections.
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(destroyedCount(server), ended);
}

// Clients that stop reading, each well under its own cap, together pass the
// budget of queued output: the largest backlogs are aborted with the line of
// a client that does not read, and a client that reads gets everything.
TEST(ConnectionBoundsTest, QueuedOutputOfAllConnectionsStaysWithinTheBudget)
{
    const qint64 limit = ConnectionByteBudget::pendingOutput().limit();
    const qint64 perConnection = TcpSocketWorker::kMaxPendingOutputBytes;
    // Enough non-readers that their caps together pass the budget twice.
    const int nonReaders = int(2 * limit / perConnection) + 1;
    LogCapture log;
    Server server(true);
    std::vector<std::unique_ptr<Client>> clients = connectedClients(server, nonReaders + 1);
    ASSERT_EQ(int(clients.size()), nonReaders + 1);
    for (int i = 0; i < nonReaders; ++i) {
        clients[i]->stopReading();
    }
    const QList<TcpConnection *> connections = server.created();
    const ServerErrorEvent event(QString(kMiB / 2, QLatin1Char('e')));
    const qint64 frame = frameOf(event).size();
    qint64 mostQueued = 0;
    int sent = 0;
    // Until the non-readers could have passed their own caps.
    while (sent < int(perConnection / frame) + 8) {
        QList<TcpConnection *> live;
        for (TcpConnection *connection : connections) {
            if (!server.isDestroyed(connection)) {
                live.append(connection);
            }
        }
        TcpConnection::sendToClients(live, event);
        ++sent;
        // The reader keeps up: never more than a few events behind, which
        // a test client on a busy thread needs a moment for.
        ASSERT_TRUE(waitUntil([&] { return clients.back()->answers().size() >= sent - 4; }, 30000));
        mostQueued = qMax(mostQueued, ConnectionByteBudget::pendingOutput().totalBytes());
    }
    const QStringList lines = log.messages(QtCriticalMsg).filter(QStringLiteral("does not read"));
    ASSERT_FALSE(lines.isEmpty());
    // Before any non-reader reached its own cap, the budget ended the
    // largest backlogs.
    EXPECT_TRUE(lines.first().contains(QStringLiteral("the most of all connections")))
        << lines.first().toStdString();
    // A connection told to let go does so at its next send, on its own
    // thread; until then the others may still grow a little. Without the
    // budget the non-readers would hold nearly twice the budget.
    EXPECT_LE(mostQueued, limit + limit / 4);
    EXPECT_FALSE(server.isDestroyed(connections.last()));
    ASSERT_TRUE(waitUntil([&] { return clients.back()->answers().size() == sent; }, 20000))
        << clients.back()->answers().size() << " of " << sent;
    EXPECT_FALSE(clients.back()->isDisconnected());
}
