#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>

#include "ConnectionTestSupport.h"
#include "LogCapture.h"
#include "impl/OutgoingMessageBatch.h"
#include "impl/TcpSocketWorkerThread.h"
#include "prime/CommitGate.h"

using namespace connection_test;
using tcp_connection_impl::TcpSocketWorkerThread;

namespace {

constexpr int kLargestData = DataFrame::kDefaultMaxDataLength;

// Explanation length that makes a ServerErrorEvent frame carry exactly this
// many data bytes: two of type code, five of string header.
QString explanationForDataLength(int dataLength)
{
    return QString(dataLength - 7, QLatin1Char('x'));
}

QStringList numbered(const QString &prefix, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        texts.append(prefix + QString::number(i));
    }
    return texts;
}

QByteArray framesOf(const QStringList &texts)
{
    QByteArray frames;
    for (const QString &text : texts) {
        frames += frameOf(text);
    }
    return frames;
}

} // namespace

// Frames of many connections, cut in every way a stream may be cut: each
// arrives once, in its connection's order, and each is answered.
TEST(TcpConnectionTest, SplitAndCoalescedFramesArriveOnceInOrderPerConnection)
{
    struct Case
    {
        const char *name;
        // Bytes per write; 0 writes every frame of the burst at once.
        int chunkSize;
    };
    const Case cases[] = {
        {"one byte at a time", 1},
        {"seven bytes, across headers", 7},
        {"coalesced burst", 0},
        {"odd chunks", 1000},
    };
    constexpr int kConnections = 12;
    constexpr int kFrames = 40;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Server server(true);
        const auto clients = connectedClients(server, kConnections);
        ASSERT_EQ(clients.size(), size_t(kConnections));

        std::vector<QStringList> sent(kConnections);
        std::vector<QByteArray> streams(kConnections);
        for (int i = 0; i < kConnections; ++i) {
            sent[i] = numbered(QStringLiteral("c%1-").arg(i), kFrames);
            for (const QString &text : sent[i]) {
                streams[i] += frameOf(text);
            }
        }
        // Interleave the connections' writes so that their frames cross the
        // socket threads at the same time.
        std::vector<qsizetype> offsets(kConnections, 0);
        bool pending = true;
        while (pending) {
            pending = false;
            for (int i = 0; i < kConnections; ++i) {
                const qsizetype size = c.chunkSize == 0 ? streams[i].size() : c.chunkSize;
                if (offsets[i] < streams[i].size()) {
                    clients[i]->send(streams[i].mid(offsets[i], size));
                    offsets[i] += size;
                    pending = true;
                }
            }
            QCoreApplication::processEvents();
        }

        ASSERT_TRUE(waitUntil([&] { return server.received().size() == kConnections * kFrames; }))
            << server.received().size();
        for (int i = 0; i < kConnections; ++i) {
            ASSERT_TRUE(waitUntil([&] { return clients[i]->answers().size() == kFrames; }));
        }
        // Map each client to its server-side connection by its first text.
        for (int i = 0; i < kConnections; ++i) {
            TcpConnection *connection = nullptr;
            for (const Received &r : server.received()) {
                if (r.explanation == sent[i].first()) {
                    connection = r.connection;
                }
            }
            ASSERT_NE(connection, nullptr);
            EXPECT_EQ(server.receivedOn(connection), sent[i]);
            QStringList expectedAnswers;
            for (const QString &text : sent[i]) {
                expectedAnswers.append(QStringLiteral("re:") + text);
            }
            EXPECT_EQ(clients[i]->answers(), expectedAnswers);
        }
    }
}

// The socket threads: four, running, named after their class and address.
TEST(TcpConnectionTest, FourNamedSocketThreadsServeTheConnections)
{
    const QList<TcpSocketWorkerThread *> &threads = TcpSocketWorkerThread::threads();
    ASSERT_EQ(threads.size(), 4);
    QSet<QThread *> distinct;
    for (TcpSocketWorkerThread *thread : threads) {
        EXPECT_TRUE(thread->isRunning());
        EXPECT_NE(thread, QThread::currentThread());
        EXPECT_EQ(thread->objectName(),
                  QStringLiteral("TcpSocketWorkerThread-")
                      + QString::number(reinterpret_cast<quintptr>(thread), 16));
        distinct.insert(thread);
    }
    EXPECT_EQ(distinct.size(), 4);
    EXPECT_EQ(&TcpSocketWorkerThread::threads(), &threads);
}

// Damaged input is dropped with a log line; the frames around it still
// arrive and the connection stays open.
TEST(TcpConnectionTest, BadFramesLeaveTheConnectionOpen)
{
    QByteArray wrongChecksum = frameOf(QStringLiteral("damaged"));
    wrongChecksum[wrongChecksum.size() - 1] = char(wrongChecksum.at(wrongChecksum.size() - 1) ^ 1);
    QByteArray impossibleLength = DataFrame::signature() + QByteArray::fromHex("ffffffff00000000");
    // A type code the protocol does not know, in an intact frame.
    const QByteArray unknownType = DataFrame(QByteArray::fromHex("ff7f")).toByteArray();
    // A known type whose payload is not a list.
    const QByteArray badPayload = DataFrame(QByteArray::fromHex("4600ff")).toByteArray();

    struct Case
    {
        const char *name;
        QByteArray bad;
        const char *logFragment;
    };
    const Case cases[] = {
        {"garbage before a frame", QByteArray(300, 'g'), "Data frame signature"},
        {"wrong checksum", wrongChecksum, "Wrong checksum:"},
        {"impossible length", impossibleLength, "Invalid dataLength:"},
        {"unknown type", unknownType, "Cannot create NetworkMessage from DataFrame."},
        {"payload that does not decode", badPayload,
         "Cannot create NetworkMessage from DataFrame."},
    };

    Server server(true);
    Client client(true);
    ASSERT_TRUE(client.connectTo(server.port()));
    QStringList expected;
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const QString before = QStringLiteral("before-%1").arg(round);
        const QString after = QStringLiteral("after-%1").arg(round);
        ++round;
        client.send(frameOf(before) + c.bad + frameOf(after));
        expected << before << after;
        ASSERT_TRUE(waitUntil([&] { return server.received().size() == expected.size(); }));
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logFragment)))
            << log.messages().join("\n").toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return client.answers().size() == expected.size(); }));
    QStringList texts;
    for (const Received &r : server.received()) {
        texts.append(r.explanation);
    }
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(client.isDisconnected());
    EXPECT_EQ(server.pool()->numberOfConnections(), 1);
}

// A largest frame is served; more than a largest frame's worth of bytes
// without any complete frame ends the connection.
TEST(TcpConnectionTest, ReceiveBufferCap)
{
    struct Case
    {
        const char *name;
        QByteArray stream;
        int expectedMessages;
        bool isAborted;
    };
    const QByteArray largest = frameOf(explanationForDataLength(kLargestData));
    ASSERT_EQ(largest.size(), DataFrame::kHeaderSize + kLargestData);
    const QByteArray junk(DataFrame::kHeaderSize + kLargestData + 1, 'j');
    // A frame that claims the largest length and never completes.
    const QByteArray endless
        = largest.left(DataFrame::kHeaderSize) + QByteArray(kLargestData - 1, 'x') + junk;
    const Case cases[] = {
        {"two largest frames back to back", largest + largest, 2, false},
        {"junk just below the cap, then a frame",
         QByteArray(DataFrame::kHeaderSize + kLargestData - 200, 'j')
             + frameOf(QStringLiteral("ok")),
         1, false},
        {"junk past the cap", junk, 0, true},
        {"a frame, then an incomplete largest frame and more",
         frameOf(QStringLiteral("ok")) + endless, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Server server(true);
        server.setAnswering(false);
        server.setBindingSessions(true);
        Client client(true);
        ASSERT_TRUE(client.connectTo(server.port()));
        ASSERT_TRUE(waitUntil([&] { return server.created().size() == 1; }));
        TcpConnection *connection = server.created().first();
        for (qsizetype offset = 0; offset < c.stream.size(); offset += 256 * 1024) {
            client.send(c.stream.mid(offset, 256 * 1024));
            QCoreApplication::processEvents();
        }
        if (c.isAborted) {
            ASSERT_TRUE(waitUntil([&] { return server.isDestroyed(connection); }));
            EXPECT_EQ(log.count(QStringLiteral("bytes without a complete DataFrame")), 1);
            ASSERT_TRUE(waitUntil([&] { return client.isDisconnected(); }));
        } else {
            ASSERT_TRUE(waitUntil([&] { return server.received().size() == c.expectedMessages; }));
            // A frame sent after everything else shows the stream was
            // read to its end with the connection still open.
            client.send(frameOf(QStringLiteral("last")));
            ASSERT_TRUE(
                waitUntil([&] { return server.received().size() == c.expectedMessages + 1; }));
            EXPECT_FALSE(server.isDestroyed(connection));
            EXPECT_EQ(log.count(QStringLiteral("bytes without a complete DataFrame")), 0);
        }
        EXPECT_EQ(server.received().size(), c.expectedMessages + (c.isAborted ? 0 : 1));
    }
}

// A client that stops reading: what waits for it is bounded, and the
// connection is aborted once the bound is passed. Over TLS the bytes pile up
// encrypted in the socket below the TLS layer, and count the same.
TEST(TcpConnectionTest, ClientThatStopsReadingIsAbortedAtTheCap)
{
    for (const bool useTls : {false, true}) {
        SCOPED_TRACE(useTls ? "TLS" : "plain");
        LogCapture log;
        Server server(useTls);
        Client client(useTls);
        ASSERT_TRUE(client.connectTo(server.port()));
        ASSERT_TRUE(waitUntil([&] { return server.created().size() == 1; }));
        TcpConnection *connection = server.created().first();
        client.stopReading();

        const ServerErrorEvent big(QString(1024 * 1024, QLatin1Char('b')));
        int sent = 0;
        // Sent at the pace the socket thread takes them, so that the queue
        // of the connection itself stays short.
        while (!server.isDestroyed(connection) && sent < 400) {
            connection->sendToClient(big);
            ++sent;
            waitUntil([] { return false; }, 5);
        }
        // Well before the inactivity watch would end it for another reason.
        ASSERT_TRUE(waitUntil([&] { return server.isDestroyed(connection); }, 10000));
        const QStringList lines
            = log.messages(QtCriticalMsg).filter(QStringLiteral("does not read"));
        ASSERT_EQ(lines.size(), 1) << log.messages().join("\n").toStdString();
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("read: (\\d+) bytes")).match(lines.first());
        ASSERT_TRUE(match.hasMatch()) << lines.first().toStdString();
        const qint64 pending = match.captured(1).toLongLong();
        const qint64 limit = 64 * 1024 * 1024;
        const qint64 frame = frameOf(big).size();
        EXPECT_GT(pending, limit);
        // At most one frame past the limit, plus its TLS record overhead.
        EXPECT_LE(pending, limit + frame + frame / 100);
        EXPECT_LT(sent, 400);
    }
}

// Silence of 31.5 s ends a connection; a message every 30 s keeps one.
TEST(TcpConnectionTest, InactivityClosesAfter31AndAHalfSecondsAndAPingKeeps)
{
    Server server(true);
    Client silent(true);
    Client pinging(true);
    ASSERT_TRUE(silent.connectTo(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.created().size() == 1; }));
    ASSERT_TRUE(pinging.connectTo(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.created().size() == 2; }));
    TcpConnection *silentConnection = server.created().at(0);
    TcpConnection *pingingConnection = server.created().at(1);

    // A precise timer: a coarse one may send the ping 5 % early.
    QTimer::singleShot(30000, Qt::PreciseTimer,
                       [&] { pinging.send(frameOf(QStringLiteral("ping"))); });

    ASSERT_TRUE(waitUntil([&] { return server.isDestroyed(silentConnection); }, 40000));
    const qint64 silentLife = server.lifetimeMillis(silentConnection);
    EXPECT_GE(silentLife, 31300);
    EXPECT_LE(silentLife, 33000);
    ASSERT_TRUE(waitUntil([&] { return silent.isDisconnected(); }));

    EXPECT_FALSE(server.isDestroyed(pingingConnection));
    EXPECT_EQ(pinging.answers(), QStringList {QStringLiteral("re:ping")});

    // Its own silence since the ping ends it 31.5 s after that ping.
    ASSERT_TRUE(waitUntil([&] { return server.isDestroyed(pingingConnection); }, 40000));
    const qint64 pingingLife = server.lifetimeMillis(pingingConnection);
    EXPECT_GE(pingingLife, 30000 + 31300);
    EXPECT_LE(pingingLife, 30000 + 34000);
}

// Messages still crossing between the threads when their connection is
// deleted are freed with the queued call (the sanitizer's leak check at the
// end of the run is what fails otherwise); nothing more is delivered.
TEST(TcpConnectionTest, MessagesInFlightToADeletedConnectionAreDropped)
{
    Server server(true);
    server.setAnswering(false);
    Client client(true);
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.created().size() == 1; }));
    TcpConnection *connection = server.created().first();

    const QByteArray burst = framesOf(numbered(QStringLiteral("m"), 500));
    client.send(burst);
    ASSERT_TRUE(waitUntil([&] { return !server.received().isEmpty(); }));
    // Answers queued towards the socket thread as well.
    for (int i = 0; i < 50; ++i) {
        connection->sendToClient(ServerErrorEvent(QStringLiteral("late")));
    }
    delete connection;
    const qsizetype receivedAtDeletion = server.received().size();
    RecordProperty("receivedAtDeletion", int(receivedAtDeletion));
    EXPECT_EQ(server.pool()->numberOfConnections(), 0);
    ASSERT_TRUE(waitUntil([&] { return client.isDisconnected(); }));
    EXPECT_EQ(server.received().size(), receivedAtDeletion);
}

// Bytes a socket already holds when its connection is made (those the
// protocol sniffer looked at) are read without any further input.
TEST(TcpConnectionTest, BytesHeldBeforeTheWorkerStartsAreRead)
{
    Server server(true, false);
    Client client(true);
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.held().size() == 1; }));
    QTcpSocket *socket = server.held().first();
    const QByteArray frames = frameOf(QStringLiteral("first")) + frameOf(QStringLiteral("second"));
    client.send(frames);
    ASSERT_TRUE(waitUntil([&] { return socket->bytesAvailable() == frames.size(); }));

    server.pool()->add(socket);
    ASSERT_TRUE(waitUntil([&] { return server.received().size() == 2; }));
    EXPECT_EQ(server.receivedOn(server.created().first()),
              (QStringList {QStringLiteral("first"), QStringLiteral("second")}));
    ASSERT_TRUE(waitUntil([&] { return client.answers().size() == 2; }));
}

// Sends to many connections at once and sends to one interleave on every
// connection in the order they were made, whichever socket thread serves
// it; a null entry is skipped and a connection deleted right after a send
// to many takes nothing down with it.
TEST(TcpConnectionTest, SendsToManyAndToOneKeepEachConnectionsOrder)
{
    constexpr int kClients = 12;
    constexpr int kMessages = 200;
    Server server(true);
    server.setAnswering(false);
    const auto clients = connectedClients(server, kClients);
    ASSERT_EQ(clients.size(), size_t(kClients));
    QList<TcpConnection *> connections = server.created();

    const QStringList texts = numbered(QStringLiteral("n"), kMessages);
    QList<TcpConnection *> withNull = connections;
    withNull.insert(3, nullptr);
    for (int i = 0; i < kMessages; ++i) {
        if (i % 3 == 0) {
            for (TcpConnection *connection : connections) {
                connection->sendToClient(ServerErrorEvent(texts[i]));
            }
        } else {
            TcpConnection::sendToClients(withNull, ServerErrorEvent(texts[i]));
        }
    }
    TcpConnection *doomed = connections.takeLast();
    TcpConnection::sendToClients({doomed}, ServerErrorEvent(QStringLiteral("last words")));
    delete doomed;

    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < kClients - 1; ++i) {
            if (clients[size_t(i)]->answers().size() < kMessages) {
                return false;
            }
        }
        return clients.back()->isDisconnected();
    }));
    for (int i = 0; i < kClients - 1; ++i) {
        EXPECT_EQ(clients[size_t(i)]->answers(), texts) << "client " << i;
    }
    TcpConnection::sendToClients({}, ServerErrorEvent(QStringLiteral("nobody")));
}

// Bursts far longer than what crosses between the threads at once, on
// several connections at the same time: every message arrives once and in
// order, every answer leaves in order, also when a receiver serves the
// event loop in the middle of a delivery and so takes the next messages
// in before it returns.
TEST(TcpConnectionTest, LongBurstsKeepTheirOrderAcrossHandOvers)
{
    struct Case
    {
        const char *name;
        bool isNested;
    };
    const Case cases[] = {
        {"receiver returns at once", false},
        {"receiver serves a nested event loop", true},
    };
    constexpr int kConnections = 6;
    constexpr int kFrames = 1500;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Server server(true);
        int nestedLoops = 0;
        if (c.isNested) {
            QObject::connect(server.pool(), &TcpConnectionPool::networkMessage, server.pool(),
                             [&](const NetworkMessage &, TcpConnection *) {
                                 if (server.received().size() % 97 == 0) {
                                     ++nestedLoops;
                                     QCoreApplication::processEvents();
                                 }
                             });
        }
        const auto clients = connectedClients(server, kConnections);
        ASSERT_EQ(clients.size(), size_t(kConnections));

        std::vector<QStringList> sent(kConnections);
        for (int i = 0; i < kConnections; ++i) {
            sent[size_t(i)] = numbered(QStringLiteral("b%1-").arg(i), kFrames);
            const QByteArray burst = framesOf(sent[size_t(i)]);
            clients[size_t(i)]->send(burst);
        }

        ASSERT_TRUE(waitUntil([&] {
            for (const auto &client : clients) {
                if (client->answers().size() < kFrames) {
                    return false;
                }
            }
            return true;
        })) << server.received().size();
        EXPECT_EQ(server.received().size(), kConnections * kFrames);
        if (c.isNested) {
            EXPECT_GT(nestedLoops, 0);
        }
        for (int i = 0; i < kConnections; ++i) {
            const QStringList &texts = sent[size_t(i)];
            TcpConnection *connection = nullptr;
            for (const Received &r : server.received()) {
                if (r.explanation == texts.first()) {
                    connection = r.connection;
                }
            }
            ASSERT_NE(connection, nullptr);
            EXPECT_EQ(server.receivedOn(connection), texts) << "connection " << i;
            QStringList expectedAnswers;
            for (const QString &text : texts) {
                expectedAnswers.append(QStringLiteral("re:") + text);
            }
            EXPECT_EQ(clients[size_t(i)]->answers(), expectedAnswers) << "client " << i;
        }
    }
}

// A connection deleted on the main thread in the middle of a delivery,
// with the rest of its burst already across and waiting: none of that
// reaches it (the sanitizer's leak check at the end of the run fails if
// the waiting messages are not freed), and the other connection's
// messages all arrive.
TEST(TcpConnectionTest, ConnectionDeletedWhileItsMessagesWaitGetsNoneOfThem)
{
    struct Case
    {
        const char *name;
        // Deleted while its own first message is delivered, or while the
        // other connection's first message is.
        bool isDeletedByItsOwnMessage;
    };
    const Case cases[] = {
        {"deleted by a receiver of its own message", true},
        {"deleted by a receiver of another connection's message", false},
    };
    constexpr int kFrames = 600;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Server server(true);
        Client doomedClient(true);
        Client otherClient(true);
        ASSERT_TRUE(doomedClient.connectTo(server.port()));
        ASSERT_TRUE(waitUntil([&] { return server.created().size() == 1; }));
        ASSERT_TRUE(otherClient.connectTo(server.port()));
        ASSERT_TRUE(waitUntil([&] { return server.created().size() == 2; }));
        TcpConnection *doomed = server.created().at(0);
        TcpConnection *other = server.created().at(1);

        qsizetype receivedAtDeletion = -1;
        QObject::connect(server.pool(), &TcpConnectionPool::networkMessage, server.pool(),
                         [&](const NetworkMessage &, TcpConnection *connection) {
                             const bool isTrigger
                                 = connection == (c.isDeletedByItsOwnMessage ? doomed : other);
                             if (receivedAtDeletion < 0 && isTrigger) {
                                 receivedAtDeletion = server.receivedOn(doomed).size();
                                 delete doomed;
                             }
                         });

        const QByteArray doomedBurst = framesOf(numbered(QStringLiteral("d"), kFrames));
        const QStringList otherTexts = numbered(QStringLiteral("o"), kFrames);
        const QByteArray otherBurst = framesOf(otherTexts);
        doomedClient.send(doomedBurst);
        otherClient.send(otherBurst);

        ASSERT_TRUE(waitUntil([&] { return otherClient.answers().size() == kFrames; }));
        ASSERT_TRUE(waitUntil([&] { return doomedClient.isDisconnected(); }));
        ASSERT_GE(receivedAtDeletion, 0);
        if (c.isDeletedByItsOwnMessage) {
            EXPECT_EQ(receivedAtDeletion, 1);
        }
        EXPECT_EQ(server.receivedOn(doomed).size(), receivedAtDeletion);
        EXPECT_EQ(server.receivedOn(other), otherTexts);
        EXPECT_EQ(server.pool()->numberOfConnections(), 1);
    }
}

// Clients that send a burst and close at once: each connection gets all
// of its messages, in order, and then its disconnection, once.
TEST(TcpConnectionTest, DisconnectionComesAfterTheMessagesBeforeIt)
{
    constexpr int kClients = 8;
    constexpr int kFrames = 400;
    Server server(true);
    server.setAnswering(false);
    QHash<TcpConnection *, QStringList> events;
    QObject::connect(server.pool(), &TcpConnectionPool::connectionCreated, server.pool(),
                     [&](TcpConnection *connection) {
                         QObject::connect(connection, &TcpConnection::disconnectedFromHost,
                                          connection, [&](TcpConnection *sender) {
                                              events[sender].append(QStringLiteral("closed"));
                                          });
                     });
    QObject::connect(server.pool(), &TcpConnectionPool::networkMessage, server.pool(),
                     [&](const NetworkMessage &message, TcpConnection *connection) {
                         const auto *event = dynamic_cast<const ServerErrorEvent *>(&message);
                         events[connection].append(event ? event->explanation()
                                                         : QStringLiteral("?"));
                     });

    const auto clients = connectedClients(server, kClients);
    ASSERT_EQ(clients.size(), size_t(kClients));
    std::vector<QStringList> sent(kClients);
    for (int i = 0; i < kClients; ++i) {
        sent[size_t(i)] = numbered(QStringLiteral("q%1-").arg(i), kFrames);
        const QByteArray burst = framesOf(sent[size_t(i)]);
        clients[size_t(i)]->send(burst);
        clients[size_t(i)]->socket()->disconnectFromHost();
    }

    const QList<TcpConnection *> connections = server.created();
    ASSERT_TRUE(waitUntil([&] {
        for (TcpConnection *connection : connections) {
            if (!server.isDestroyed(connection)) {
                return false;
            }
        }
        return true;
    }));
    for (int i = 0; i < kClients; ++i) {
        const QStringList &texts = sent[size_t(i)];
        TcpConnection *connection = nullptr;
        for (auto it = events.cbegin(); it != events.cend(); ++it) {
            if (!it.value().isEmpty() && it.value().first() == texts.first()) {
                connection = it.key();
            }
        }
        ASSERT_NE(connection, nullptr) << "client " << i;
        EXPECT_EQ(events.value(connection), texts + QStringList {QStringLiteral("closed")})
            << "client " << i;
    }
}

// Frames and the bytes that pass the receive cap, taken in one read step:
// the connection is aborted in the same pass that decoded the frames, and
// its disconnection still arrives after them.
TEST(TcpConnectionTest, AbortInTheSamePassComesAfterTheFramesBeforeIt)
{
    Server server(true, false);
    server.setAnswering(false);
    Client client(true);
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.held().size() == 1; }));
    QTcpSocket *socket = server.held().first();

    const QStringList texts = numbered(QStringLiteral("f"), 50);
    QByteArray stream = framesOf(texts);
    stream += QByteArray(DataFrame::kHeaderSize + kLargestData + 1, 'j');
    for (qsizetype offset = 0; offset < stream.size(); offset += 256 * 1024) {
        client.send(stream.mid(offset, 256 * 1024));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return socket->bytesAvailable() == stream.size(); }));

    QStringList events;
    QObject::connect(server.pool(), &TcpConnectionPool::connectionCreated, server.pool(),
                     [&](TcpConnection *connection) {
                         QObject::connect(
                             connection, &TcpConnection::disconnectedFromHost, connection,
                             [&](TcpConnection *) { events.append(QStringLiteral("closed")); });
                     });
    QObject::connect(server.pool(), &TcpConnectionPool::networkMessage, server.pool(),
                     [&](const NetworkMessage &message, TcpConnection *) {
                         const auto *event = dynamic_cast<const ServerErrorEvent *>(&message);
                         events.append(event ? event->explanation() : QStringLiteral("?"));
                     });
    LogCapture log;
    server.pool()->add(socket);
    ASSERT_TRUE(waitUntil([&] { return events.contains(QStringLiteral("closed")); }));
    EXPECT_EQ(events, texts + QStringList {QStringLiteral("closed")});
    EXPECT_EQ(log.count(QStringLiteral("bytes without a complete DataFrame")), 1);
}

// A receiver that answers and then serves a nested event loop until the
// client has its answer gets it there, in the middle of the delivery.
TEST(TcpConnectionTest, AnswerLeavesWhileTheReceiverWaitsInANestedLoop)
{
    Server server(true);
    Client client(true);
    ASSERT_TRUE(client.connectTo(server.port()));
    bool hadAnswerInTime = false;
    QObject::connect(server.pool(), &TcpConnectionPool::networkMessage, server.pool(),
                     [&](const NetworkMessage &, TcpConnection *) {
                         hadAnswerInTime
                             = waitUntil([&] { return !client.answers().isEmpty(); }, 10000);
                     });
    client.send(frameOf(QStringLiteral("wait")));
    ASSERT_TRUE(waitUntil([&] { return server.received().size() == 1; }));
    EXPECT_TRUE(hadAnswerInTime);
    EXPECT_EQ(client.answers(), QStringList {QStringLiteral("re:wait")});
}

// While the storage's writes wait for their COMMIT nothing leaves, not even
// past the hand-over size or to a connection deleted meanwhile; the COMMIT
// lets all of it go in each connection's order, a rollback drops the
// events.
TEST(TcpConnectionTest, SendsWaitForTheCommitAndARollbackDropsTheEvents)
{
    constexpr int kClients = 4;
    const int messages = int(tcp_connection_impl::OutgoingMessageBatch::kMaxSendsPerHandOver) + 50;
    Server server(true);
    server.setAnswering(false);
    const auto clients = connectedClients(server, kClients);
    ASSERT_EQ(clients.size(), size_t(kClients));
    QList<TcpConnection *> connections = server.created();
    CommitGate *gate = CommitGate::instance();

    const QStringList texts = numbered(QStringLiteral("held"), messages);
    gate->beginWrites();
    for (int i = 0; i < messages; ++i) {
        if (i % 2 == 0) {
            for (TcpConnection *connection : connections) {
                connection->sendToClient(ServerErrorEvent(texts[i]));
            }
        } else {
            TcpConnection::sendToClients(connections, ServerErrorEvent(texts[i]));
        }
    }
    TcpConnection *doomed = connections.takeLast();
    delete doomed;
    waitUntil([] { return false; }, 300);
    for (int i = 0; i < kClients; ++i) {
        EXPECT_TRUE(clients[size_t(i)]->answers().isEmpty()) << "client " << i;
    }
    EXPECT_FALSE(clients.back()->isDisconnected());
    gate->endWritesCommitted();
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < kClients; ++i) {
            if (clients[size_t(i)]->answers().size() < messages) {
                return false;
            }
        }
        return clients.back()->isDisconnected();
    }));
    for (int i = 0; i < kClients; ++i) {
        EXPECT_EQ(clients[size_t(i)]->answers(), texts) << "client " << i;
    }

    LogCapture log;
    gate->beginWrites();
    for (TcpConnection *connection : connections) {
        connection->sendToClient(ServerErrorEvent(QStringLiteral("rolled back")));
    }
    TcpConnection::sendToClients(connections, ServerErrorEvent(QStringLiteral("rolled back")));
    gate->endWritesDiscarded();
    EXPECT_TRUE(log.contains(QStringLiteral("The writes of a pass were rolled back: 0 answers sent "
                                            "as errors instead, %1 events dropped.")
                                 .arg(2 * (kClients - 1))))
        << log.messages().join('\n').toStdString();
    // Not held: it leaves at once, and nothing rolled back came before it.
    TcpConnection::sendToClients(connections, ServerErrorEvent(QStringLiteral("after")));
    ASSERT_TRUE(waitUntil([&] { return clients.front()->answers().size() == messages + 1; }));
    for (int i = 0; i < kClients - 1; ++i) {
        EXPECT_EQ(clients[size_t(i)]->answers().last(), QStringLiteral("after")) << "client " << i;
        EXPECT_EQ(clients[size_t(i)]->answers().size(), messages + 1) << "client " << i;
    }
}
