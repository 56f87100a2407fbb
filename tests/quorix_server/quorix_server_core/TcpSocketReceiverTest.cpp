#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>

#include <memory>
#include <vector>

#include "../tcp_connection/ConnectionTestSupport.h"
#include "TcpSocketReceiver.h"
#include "TlsTestSupport.h"

using connection_test::Client;
using connection_test::frameOf;

namespace {

// A TLS listener on 127.0.0.1 whose accepted sockets go through receivers to
// a real connection pool (which answers every message with "re:" and its
// text) or to a recorder of HTTP sockets.
class SniffingServer
{
public:
    // With holdSockets the accepted sockets wait in held() until the test
    // gives them a receiver itself.
    explicit SniffingServer(bool holdSockets = false)
    {
        const SslCertificate &cert = server_core_test::sharedSelfSignedCertificate();
        m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                                   cert.certificate(), cert.privateKey());
        m_pool = std::make_unique<TcpConnectionPool>(nullptr);
        QObject::connect(m_listener.get(), &TcpListener::newConnection, m_listener.get(),
                         [this, holdSockets](QTcpSocket *socket) {
                             m_acceptedAt.insert(socket->peerPort(), QElapsedTimer());
                             m_acceptedAt[socket->peerPort()].start();
                             if (holdSockets) {
                                 m_held.append(socket);
                             } else {
                                 receive(socket);
                             }
                         });
        QObject::connect(m_pool.get(), &TcpConnectionPool::connectionCreated, m_pool.get(),
                         [this](TcpConnection *connection) { m_pooled.append(connection); });
        QObject::connect(
            m_pool.get(), &TcpConnectionPool::networkMessage, m_pool.get(),
            [](const connection_test::NetworkMessage &message, TcpConnection *connection) {
                const auto *event
                    = dynamic_cast<const connection_test::ServerErrorEvent *>(&message);
                connection->sendToClient(connection_test::ServerErrorEvent(
                    QStringLiteral("re:") + (event ? event->explanation() : "?")));
            });
    }

    ~SniffingServer()
    {
        // Receivers still waiting end with their sockets.
        waitUntil([this] { return m_liveReceivers == 0; }, 15000);
        m_pool.reset();
        m_listener.reset();
    }

    void receive(QTcpSocket *socket)
    {
        ++m_liveReceivers;
        auto *receiver = new TcpSocketReceiver(
            socket, m_pool.get(), [this](QTcpSocket *s) { m_httpSockets.emplace_back(s); });
        QObject::connect(receiver, &QObject::destroyed, m_pool.get(),
                         [this] { --m_liveReceivers; });
    }

    quint16 port() const { return m_listener->serverPort(); }
    int liveReceivers() const { return m_liveReceivers; }
    const QList<QTcpSocket *> &held() const { return m_held; }
    const QList<TcpConnection *> &pooled() const { return m_pooled; }
    const std::vector<std::unique_ptr<QTcpSocket>> &httpSockets() const { return m_httpSockets; }
    qint64 millisSinceAccepted(quint16 clientPort) const
    {
        return m_acceptedAt.value(clientPort).elapsed();
    }
    QTcpSocket *httpSocketOf(const Client &client) const
    {
        for (const auto &socket : m_httpSockets) {
            if (socket->peerPort() == client.socket()->localPort()) {
                return socket.get();
            }
        }
        return nullptr;
    }

private:
    std::unique_ptr<TcpListener> m_listener;
    std::unique_ptr<TcpConnectionPool> m_pool;
    QHash<quint16, QElapsedTimer> m_acceptedAt;
    QList<QTcpSocket *> m_held;
    QList<TcpConnection *> m_pooled;
    std::vector<std::unique_ptr<QTcpSocket>> m_httpSockets;
    int m_liveReceivers = 0;
};

struct SniffCase
{
    const char *name;
    QByteArray firstBytes;
    bool isHttp;
};

} // namespace

TEST(TcpSocketReceiverTest, FirstBytesChooseTheWebApiOrThePool)
{
    const QByteArray frame = frameOf(QStringLiteral("hello"));
    const SniffCase cases[] = {
        {"GET", "GET / HTTP/1.1\r\nHost: a\r\n\r\n", true},
        {"HEAD", "HEAD / HTTP/1.1\r\n\r\n", true},
        {"POST", "POST /api HTTP/1.1\r\nContent-Length: 0\r\n\r\n", true},
        {"PUT", "PUT /x HTTP/1.1\r\n\r\n", true},
        {"DELETE", "DELETE /x HTTP/1.1\r\n\r\n", true},
        {"CONNECT", "CONNECT a:443 HTTP/1.1\r\n\r\n", true},
        {"OPTIONS", "OPTIONS * HTTP/1.1\r\n\r\n", true},
        {"TRACE", "TRACE / HTTP/1.1\r\n\r\n", true},
        {"PATCH", "PATCH /x HTTP/1.1\r\n\r\n", true},
        {"lower-case method", "get / HTTP/1.1\r\n\r\n", false},
        {"shorter than any method", "PO", false},
        {"frame signature", frame, false},
    };
    SniffingServer server;
    std::vector<std::unique_ptr<Client>> clients;
    for (const SniffCase &c : cases) {
        clients.push_back(std::make_unique<Client>(true));
        ASSERT_TRUE(clients.back()->connectTo(server.port())) << c.name;
        clients.back()->send(c.firstBytes);
    }
    ASSERT_TRUE(waitUntil([&] {
        return server.httpSockets().size() + std::size_t(server.pooled().size())
            == std::size(cases);
    }));
    EXPECT_EQ(server.pooled().size(), 3);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const SniffCase &c = cases[i];
        SCOPED_TRACE(c.name);
        QTcpSocket *httpSocket = server.httpSocketOf(*clients[i]);
        EXPECT_EQ(httpSocket != nullptr, c.isHttp);
        if (httpSocket) {
            // The web API gets the stream from its first byte.
            ASSERT_TRUE(
                waitUntil([&] { return httpSocket->bytesAvailable() >= c.firstBytes.size(); }));
            EXPECT_EQ(httpSocket->readAll(), c.firstBytes);
        }
    }
    // The pool, too, reads the frame from its first byte.
    Client &framed = *clients.back();
    ASSERT_TRUE(waitUntil([&] { return !framed.answers().isEmpty(); }));
    EXPECT_EQ(framed.answers(), QStringList {QStringLiteral("re:hello")});
    EXPECT_TRUE(waitUntil([&] { return server.liveReceivers() == 0; }));
}

TEST(TcpSocketReceiverTest, BytesThatArrivedBeforeTheReceiverAreSeenAtThePoll)
{
    SniffingServer server(true);
    Client client(true);
    ASSERT_TRUE(client.connectTo(server.port()));
    client.send(frameOf(QStringLiteral("early")));
    ASSERT_TRUE(waitUntil([&] { return server.held().size() == 1; }));
    QTcpSocket *socket = server.held().front();
    // The bytes are decrypted and buffered while nobody listens to readyRead.
    ASSERT_TRUE(waitUntil([&] { return socket->bytesAvailable() > 0; }));

    QElapsedTimer sinceReceiver;
    sinceReceiver.start();
    server.receive(socket);
    ASSERT_TRUE(waitUntil([&] { return server.pooled().size() == 1; }, 5000));
    EXPECT_LE(sinceReceiver.elapsed(), TcpSocketReceiver::kPollMillis + 500);
    ASSERT_TRUE(waitUntil([&] { return !client.answers().isEmpty(); }));
    EXPECT_EQ(client.answers(), QStringList {QStringLiteral("re:early")});
}

TEST(TcpSocketReceiverTest, SilentSocketsCloseAtTheDeadlineAndLeaversAtOnce)
{
    SniffingServer server;
    Client silent(true);
    Client lateSpeaker(true);
    Client leaver(true);
    ASSERT_TRUE(silent.connectTo(server.port()));
    const quint16 silentPort = silent.socket()->localPort();
    ASSERT_TRUE(lateSpeaker.connectTo(server.port()));
    ASSERT_TRUE(leaver.connectTo(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.liveReceivers() == 3; }));

    leaver.socket()->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return server.liveReceivers() == 2; }, 5000));

    const QByteArray request = "GET / HTTP/1.1\r\n\r\n";
    QTimer::singleShot(TcpSocketReceiver::kDeadlineMillis - 1000,
                       [&] { lateSpeaker.send(request); });

    ASSERT_TRUE(waitUntil([&] { return silent.isDisconnected(); }, 20000));
    const qint64 silentFor = server.millisSinceAccepted(silentPort);
    EXPECT_GE(silentFor, TcpSocketReceiver::kDeadlineMillis - 100);
    EXPECT_LE(silentFor, TcpSocketReceiver::kDeadlineMillis + 2000);

    // A byte a second before the deadline is an ordinary hand-over.
    ASSERT_TRUE(waitUntil([&] { return server.httpSockets().size() == 1; }));
    QTcpSocket *httpSocket = server.httpSocketOf(lateSpeaker);
    ASSERT_NE(httpSocket, nullptr);
    EXPECT_FALSE(lateSpeaker.isDisconnected());
    EXPECT_TRUE(server.pooled().isEmpty());
    EXPECT_EQ(server.liveReceivers(), 0);
}
