/*
 * Runs the server core over an engine with a real database and connects TLS clients to it on the
 * loopback address. ServerWorld owns engine and server, records each announced message and answers
 * it on its connection; FrameClient sends frames and collects the decoded answers. A client
 * usually greets first, which ties it to a known TcpConnection that the test can then bind to a
 * session. The clients live on the main thread, so their answers arrive only while a wait turns
 * the event loop.
 */
#include "QuorixServer.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "LoopbackPort.h"
#include "QuorixServerOptions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerErrorEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "SessionTestSupport.h"
#include "SslCertificateManager.h"
#include "StorageTestSupport.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TlsTestSupport.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "UserSessionSnapshotEngine.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::ServerErrorEvent;
using client_server_protocol::UdpCryptKeyChangedEvent;
using engine_test::EngineFixture;
using engine_test::StorageKind;
using namespace engine_test::seed;

namespace {

// Serialises first and frames second; FrameClient undoes the two steps in the opposite order.
QByteArray frameOf(const NetworkMessage &message)
{
    return DataFrame(message.toByteArray()).toByteArray();
}

// An error event serves as the carrier for plain text in both directions, because its explanation
// can hold any string a test wants to follow.
QByteArray frameOf(const QString &explanation)
{
    return frameOf(ServerErrorEvent(explanation));
}

// Turns a message into a string that tests can compare. Keys get the prefix "udp-key:" so they
// cannot be mistaken for answers, which start with "re:"; other message types become "?".
QString textOf(const NetworkMessage &message)
{
    if (const auto *event = dynamic_cast<const ServerErrorEvent *>(&message)) {
        return event->explanation();
    }
    if (const auto *event = dynamic_cast<const UdpCryptKeyChangedEvent *>(&message)) {
        return QStringLiteral("udp-key:") + QString::fromLatin1(event->udpCryptKey().toHex());
    }
    return QStringLiteral("?");
}

// A self-signed RSA-2048 certificate without pass phrase, in the form the
// server saves its own: quick to make, unlike the server's 4096-bit one.
struct SavedCertificate
{
    QByteArray certificatePem;
    QByteArray keyPem;
    QByteArray fingerprint;
};

const SavedCertificate &savedCertificate()
{
    // Made once, on the first call, and shared by all tests in the process, so key generation is
    // paid for only once.
    static const SavedCertificate certificate = [] {
        const server_core_test::TestCertificate made = server_core_test::makeTestCertificate(
            server_core_test::TestKeyType::Rsa2048, QStringLiteral("/CN=saved.example.org"));
        SavedCertificate result;
        result.certificatePem = made.certificatePem;
        result.keyPem = made.keyPem;
        // Computed from the PEM text, the same form the server is given, so it can be compared
        // with the certificate a client sees in its handshake.
        result.fingerprint = server_core_test::fingerprint(QSslCertificate(result.certificatePem));
        return result;
    }();
    return certificate;
}

// One message the server announced, with the connection it came from.
struct Received
{
    TcpConnection *connection;
    QString text;
};

// The server core over an engine on a real database, listening with TLS on
// 127.0.0.1, and a receiver of its messages that answers each on its
// connection with "re:" and the message's text.
class ServerWorld
{
public:
    // The saved certificate is stored in both cases. Configured additionally switches on the
    // administrator's one, which then takes precedence over it.
    enum class Certificate { Configured, Saved };

    explicit ServerWorld(Certificate certificate = Certificate::Configured)
        : m_fixture(std::make_unique<EngineFixture>(StorageKind::Cache))
        // A restarted listener must come back on the very port the clients
        // know, so the server cannot be given port 0.
        , m_port(freeLoopbackPort())
    {
        // Everything up to start() prepares the database and properties before a server exists, so
        // that the first listener already finds its certificate.
        write(m_fixture->storage());
        // The returned snapshots are dropped. The shutdown test compares the stored snapshots as a
        // whole, so none but those of its own sessions may turn up there.
        m_fixture->engine()->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
        const SavedCertificate &saved = savedCertificate();
        properties()->setSelfSignedSslCertificateOptions(
            SelfSignedSslCertificateOptions(saved.certificatePem, saved.keyPem));
        if (certificate == Certificate::Configured) {
            configure(true);
        }
        EXPECT_TRUE(m_fixture->finishPass());
        start();
    }

    ~ServerWorld()
    {
        // The server works on the engine through a raw pointer and must be gone before the fixture
        // that owns the engine.
        m_server.reset();
        m_fixture.reset();
    }

    void start()
    {
        // Uses the port chosen in the constructor, and an attachments path inside the fixture's
        // directory, so that test files stay together.
        const QuorixServerOptions options(HostPort(QStringLiteral("127.0.0.1"), m_port), false,
                                          m_fixture->directoryPath() + "/attachments", 1800,
                                          604800);
        m_server = std::make_unique<QuorixServer>(options, m_fixture->engine(), nullptr);
        // The server is also the context object, so the handler is disconnected when the server is
        // destroyed.
        QObject::connect(m_server.get(), &QuorixServer::networkMessage, m_server.get(),
                         [this](const NetworkMessage &message, TcpConnection *connection) {
                             const QString text = textOf(message);
                             // Only a raw pointer is recorded. It may be compared later, but must
                             // not be used once the connection has ended.
                             m_received.append({connection, text});
                             // Cutting the text to 32 characters keeps answers short: a message of
                             // 300000 characters comes back as "re:" plus its first 32, which
                             // still include its number.
                             connection->sendToClient(
                                 ServerErrorEvent(QStringLiteral("re:") + text.left(32)));
                         });
        // The sockets arrive without a parent, so this vector takes ownership and deletes them.
        QObject::connect(m_server.get(), &QuorixServer::httpRequest, m_server.get(),
                         [this](QTcpSocket *socket) { m_httpSockets.emplace_back(socket); });
        m_server->restart();
        // The preserver's restore runs in the first pass.
        EXPECT_TRUE(session_test::runPendingZeroTimers());
    }

    // Ends the server the way the application does: the core first, the
    // engine with its storages right after.
    void shutDown()
    {
        m_server.reset();
        // The fixture is stopped but not destroyed, so a test can start it again on the same
        // database and read what was saved. After this, server() returns null.
        m_fixture->stop();
    }

    // The same certificate, key and pass phrase are stored whether on or off; only the switch
    // differs. With a running server this change is what makes it replace its listener.
    void configure(bool isOn)
    {
        const server_core_test::ConfiguredCertificate &configured
            = server_core_test::configuredCertificate();
        properties()->setServerSslOptions(
            ServerSslOptions(isOn, QString::fromUtf8(configured.certificatePem),
                             QString::fromUtf8(configured.encryptedKeyPem),
                             QString::fromUtf8(configured.passPhrase)));
    }

    EngineFixture *fixture() const { return m_fixture.get(); }
    QuorixServer *server() const { return m_server.get(); }
    quint16 port() const { return m_port; }
    const QList<Received> &received() const { return m_received; }
    const std::vector<std::unique_ptr<QTcpSocket>> &httpSockets() const { return m_httpSockets; }

    // Keeps the order of announcement, which the frame order test depends on.
    QList<Received> receivedWithPrefix(const QString &prefix) const
    {
        QList<Received> result;
        for (const Received &r : m_received) {
            if (r.text.startsWith(prefix)) {
                result.append(r);
            }
        }
        return result;
    }

    // The connection the client's hello arrived on.
    TcpConnection *connectionOf(const QString &hello) const
    {
        // The first match wins, so each greeting text within a test must be unique or the wrong
        // client's connection is returned.
        for (const Received &r : m_received) {
            if (r.text == hello) {
                return r.connection;
            }
        }
        return nullptr;
    }

private:
    ServerPropertyEngine *properties() const { return m_fixture->engine()->serverPropertyEngine(); }

    std::unique_ptr<EngineFixture> m_fixture;
    quint16 m_port;
    std::unique_ptr<QuorixServer> m_server;
    QList<Received> m_received;
    std::vector<std::unique_ptr<QTcpSocket>> m_httpSockets;
};

// A TLS client on the main thread that cuts and decodes what the server
// sends.
class FrameClient
{
public:
    FrameClient()
        : m_socket(std::make_unique<QSslSocket>())
    {
        // The server's certificates are self-signed, so normal verification would fail the
        // handshake. Tests that care compare the fingerprint instead.
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        // The handlers capture this, so a FrameClient must stay where it was built; tests that
        // need several in a vector hold them through unique_ptr.
        QObject::connect(m_socket.get(), &QSslSocket::readyRead, m_socket.get(), [this] {
            m_buffer.append(m_socket->readAll());
            // One read may bring several frames or just a part of one. Complete frames are taken
            // off the front of the buffer; a null frame means the rest must wait for the next
            // read.
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&m_buffer);
                if (frame.isNull()) {
                    break;
                }
                std::unique_ptr<NetworkMessage> message(
                    NetworkMessage::createFromByteArray(frame.data()));
                // A frame that cannot be decoded still adds an answer, so it shows up in a
                // comparison instead of silently missing.
                m_answers.append(message ? textOf(*message) : QStringLiteral("undecodable"));
            }
        });
        QObject::connect(m_socket.get(), &QSslSocket::disconnected, m_socket.get(),
                         [this] { m_isDisconnected = true; });
    }

    bool connectTo(quint16 port)
    {
        m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        // The wait also ends when the socket falls back to unconnected, so a refused connection or
        // failed handshake returns false without using up the whole timeout.
        return waitUntil([this] {
                   return m_socket->isEncrypted()
                       || m_socket->state() == QAbstractSocket::UnconnectedState;
               })
            && m_socket->isEncrypted();
    }

    // Connects and says hello; returns once the server answered, so that its
    // connection is in the pool and known to the test.
    bool connectAndGreet(quint16 port, const QString &hello)
    {
        if (!connectTo(port)) {
            return false;
        }
        // The expected answer is cut like the one in ServerWorld's handler: a greeting longer than
        // 32 characters would otherwise never match.
        send(frameOf(hello));
        return waitForAnswer(QStringLiteral("re:") + hello.left(32));
    }

    void send(const QByteArray &bytes)
    {
        m_socket->write(bytes);
        // Flushing after each write keeps the pieces apart; without it, several small writes could
        // be joined and the chunking tests would lose their point.
        m_socket->flush();
    }

    bool waitForAnswer(const QString &answer)
    {
        // Answers from earlier in the test count too, so a text that has come before is found at
        // once. Use a new text to wait for something new.
        return waitUntil([&] { return m_answers.contains(answer); });
    }

    QByteArray peerFingerprint() const
    {
        return server_core_test::fingerprint(m_socket->peerCertificate());
    }

    QSslSocket *socket() const { return m_socket.get(); }
    const QStringList &answers() const { return m_answers; }
    bool isDisconnected() const { return m_isDisconnected; }

private:
    std::unique_ptr<QSslSocket> m_socket;
    QByteArray m_buffer;
    QStringList m_answers;
    bool m_isDisconnected = false;
};

// How a client hands its frames to TLS: the server must cut the same
// messages whatever the record and read boundaries.
enum class Chunking { OneWrite, FrameByFrame, SevenBytes, AcrossBorders };

// frameEnds holds the offset just past each frame within frames. Only FrameByFrame needs it; the
// other ways cut without regard to frames.
void sendChunked(FrameClient *client, const QByteArray &frames, const QList<int> &frameEnds,
                 Chunking chunking)
{
    switch (chunking) {
    case Chunking::OneWrite:
        client->send(frames);
        break;
    case Chunking::FrameByFrame: {
        int start = 0;
        for (int end : frameEnds) {
            client->send(frames.mid(start, end - start));
            start = end;
        }
        break;
    }
    case Chunking::SevenBytes:
        for (qsizetype i = 0; i < frames.size(); i += 7) {
            // mid() stops at the end of the data, so the last piece may be shorter: 20 bytes go
            // out as 7, 7 and 6.
            client->send(frames.mid(i, 7));
        }
        break;
    case Chunking::AcrossBorders:
        // Pieces whose ends fall inside headers and inside data.
        for (qsizetype i = 0, piece = 1; i < frames.size(); i += piece, piece = piece * 3 % 4099) {
            // The offset advances by the piece just sent, and only then does the size change: 1,
            // 3, 9, 27 up to 2187, then 6561 % 4099 = 2462. The size never becomes 0, which would
            // loop forever, because 4099 is not divisible by 3.
            client->send(frames.mid(i, piece));
        }
        break;
    }
}

} // namespace

// Eight clients send 120 numbered messages each, cut in four different ways. The numbers show
// whether a message was lost, doubled, reordered or credited to another client's connection.
TEST(QuorixServerTest, EveryDecodedMessageIsAnnouncedOnceWithItsConnectionInFrameOrder)
{
    ServerWorld world;
    // The large frames are a logged-in client's: every connection is bound
    // as a login would bind it.
    int bound = 0;
    QObject::connect(world.server()->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                     world.server(), [&bound](TcpConnection *connection) {
                         // Gives each connection its own 16-byte id, the first being fifteen zeros
                         // and a 1. No session of that id is created, as the binding alone is
                         // needed here.
                         connection->setUserSessionId(
                             QByteArray::number(++bound).rightJustified(16, '0'));
                     });
    constexpr int kClients = 8;
    constexpr int kFramesPerClient = 120;
    // Picked by c % 4, so with eight clients each way of cutting is used twice.
    const Chunking chunkings[] = {Chunking::OneWrite, Chunking::FrameByFrame, Chunking::SevenBytes,
                                  Chunking::AcrossBorders};

    std::vector<std::unique_ptr<FrameClient>> clients;
    QList<QStringList> sent;
    QList<QPair<QByteArray, QList<int>>> pending;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<FrameClient>());
        ASSERT_TRUE(clients.back()->connectTo(world.port()));
        QStringList texts;
        QByteArray frames;
        QList<int> frameEnds;
        for (int n = 0; n < kFramesPerClient; ++n) {
            QString text = QStringLiteral("c%1-%2").arg(c).arg(n);
            // Now and then a frame larger than any single read or record;
            // not in 7-byte pieces, which would take a record each.
            if (n % 40 == 17 && chunkings[c % 4] != Chunking::SevenBytes) {
                // This hits messages 17, 57 and 97. The length depends on client and number, for
                // example 300000 + 3000 + 57 = 303057 for client 3, so a mix-up of two large
                // frames changes the text.
                text += QString(300000 + c * 1000 + n, QLatin1Char('x'));
            }
            texts.append(text);
            frames += frameOf(text);
            frameEnds.append(int(frames.size()));
        }
        sent.append(texts);
        // The first frame alone makes the connection; the rest follow once it
        // is bound, since a frame this large before the binding ends it.
        clients.back()->send(frames.left(frameEnds.first()));
        // Without the first frame the remaining offsets must be shifted: ends of 20, 45 and 70
        // become 25 and 50.
        pending.append({frames.mid(frameEnds.first()), frameEnds.mid(1)});
        for (int &end : pending.back().second) {
            end -= frameEnds.first();
        }
    }
    // All connections must be bound before any large frame is sent.
    ASSERT_TRUE(waitUntil([&] { return bound == kClients; }));
    for (int c = 0; c < kClients; ++c) {
        sendChunked(clients[size_t(c)].get(), pending[c].first, pending[c].second,
                    chunkings[c % 4]);
    }

    // Every message is answered on its connection; once every client has all
    // its answers, nothing more is on its way.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto &client : clients) {
                if (client->answers().size() < kFramesPerClient) {
                    return false;
                }
            }
            return true;
        },
        60000));

    // Exactly 8 * 120 = 960: a message announced twice would push the total above that.
    ASSERT_EQ(world.received().size(), kClients * kFramesPerClient);
    QSet<TcpConnection *> connections;
    for (int c = 0; c < kClients; ++c) {
        SCOPED_TRACE(c);
        const QList<Received> received = world.receivedWithPrefix(QStringLiteral("c%1-").arg(c));
        ASSERT_EQ(received.size(), kFramesPerClient);
        QStringList texts;
        for (const Received &r : received) {
            texts.append(r.text);
            // One connection per client here, together with the eight distinct ones counted after
            // the loop, proves that no two clients were credited with the same connection.
            EXPECT_EQ(r.connection, received.first().connection);
        }
        EXPECT_EQ(texts, sent.at(c));
        connections.insert(received.first().connection);

        // The answers came back in the same order: the connection announced
        // is the client's own.
        QStringList expectedAnswers;
        for (const QString &text : sent.at(c)) {
            expectedAnswers.append(QStringLiteral("re:") + text.left(32));
        }
        EXPECT_EQ(clients.at(c)->answers(), expectedAnswers);
    }
    EXPECT_EQ(connections.size(), kClients);
    EXPECT_EQ(world.server()->tcpConnectionPool()->numberOfConnections(), kClients);
}

// Opens one HTTP client and one native client on the same port, to see that the server tells them
// apart by what they send first.
TEST(QuorixServerTest, HttpSocketsReachHttpRequestWithTheirFirstBytesUnread)
{
    ServerWorld world;
    const QByteArray request = "GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

    server_core_test::TlsClient web;
    ASSERT_TRUE(web.connectTo(world.port()));
    web.socket()->write(request);
    FrameClient native;
    ASSERT_TRUE(native.connectAndGreet(world.port(), QStringLiteral("native")));

    // The order in which the server finishes with the two sockets is not fixed, so the native
    // client's answer does not mean the HTTP socket has been handed over.
    ASSERT_TRUE(waitUntil([&] { return world.httpSockets().size() == 1; }));
    QTcpSocket *socket = world.httpSockets().front().get();
    auto *sslSocket = qobject_cast<QSslSocket *>(socket);
    ASSERT_NE(sslSocket, nullptr);
    EXPECT_TRUE(sslSocket->isEncrypted());
    EXPECT_EQ(socket->parent(), nullptr) << "the receiver takes the socket over";
    QByteArray bytes;
    // The request may arrive in several parts, so the bytes are collected until its full length is
    // there.
    ASSERT_TRUE(waitUntil([&] {
        bytes += socket->readAll();
        return bytes.size() >= request.size();
    }));
    // Equality from the very first byte shows that looking at the start of the stream did not
    // consume any of it.
    EXPECT_EQ(bytes, request);

    // The socket still speaks to its client.
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    QByteArray answer;
    ASSERT_TRUE(waitUntil([&] {
        answer += web.socket()->readAll();
        return answer.contains("\r\n\r\n");
    }));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 404"));

    // Only the client-protocol socket became a connection.
    EXPECT_EQ(world.server()->tcpConnectionPool()->numberOfConnections(), 1);
    // The HTTP request must not show up as a decoded message either.
    ASSERT_EQ(world.received().size(), 1);
    EXPECT_EQ(world.received().first().text, QStringLiteral("native"));
}

// Changes the TLS settings twice while clients are connected. New clients must see the new
// certificate, while old connections and sessions carry on.
TEST(QuorixServerTest, CertificateChangeReplacesOnlyTheListener)
{
    // Starting with the configured certificate off makes the first listener present the saved one,
    // so that switching it on is a visible change.
    ServerWorld world(ServerWorld::Certificate::Saved);
    const QByteArray savedFingerprint = savedCertificate().fingerprint;
    const QByteArray configuredFingerprint = server_core_test::fingerprint(
        server_core_test::configuredCertificate().loaded.certificate());
    // If both were the same, the fingerprint checks below would pass without any replacement.
    ASSERT_NE(savedFingerprint, configuredFingerprint);

    FrameClient early;
    ASSERT_TRUE(early.connectAndGreet(world.port(), QStringLiteral("early")));
    EXPECT_EQ(early.peerFingerprint(), savedFingerprint);
    TcpConnection *earlyConnection = world.connectionOf(QStringLiteral("early"));
    ASSERT_NE(earlyConnection, nullptr);
    const QByteArray sessionId = UserSession::generateUserSessionId();
    world.server()->userSessionPool()->createUserSession(kAlice, sessionId, ClientType::Windows,
                                                         QString(), QString(), QByteArray(), false);
    // Binds the connection as a login would, so the test can also see that the session and its
    // binding survive.
    earlyConnection->setUserSessionId(sessionId);

    // A QPointer becomes null when its object is destroyed. Comparing plain addresses would be
    // unreliable, since a new listener may be allocated where the old one was.
    QPointer<TcpListener> oldListener = world.server()->tcpListener();
    ASSERT_FALSE(oldListener.isNull());
    world.configure(true);
    ASSERT_TRUE(waitUntil([&] { return oldListener.isNull(); })) << "the listener was not replaced";
    TcpListener *newListener = world.server()->tcpListener();
    ASSERT_NE(newListener, nullptr);
    EXPECT_TRUE(newListener->isListening());
    EXPECT_EQ(newListener->serverAddress(), QHostAddress(QStringLiteral("127.0.0.1")));
    // The port must be the same, because clients reconnect to the one they know.
    EXPECT_EQ(newListener->serverPort(), world.port());

    // The connection and its session stayed, and the connection still
    // carries messages both ways.
    EXPECT_FALSE(early.isDisconnected());
    early.send(frameOf(QStringLiteral("still here")));
    ASSERT_TRUE(early.waitForAnswer(QStringLiteral("re:still here")));
    // The message has to arrive on the original TcpConnection object, so a hidden reconnect would
    // not pass.
    EXPECT_EQ(world.connectionOf(QStringLiteral("still here")), earlyConnection);
    EXPECT_NE(world.server()->userSessionPool()->findUserSessionByUserSessionId(sessionId),
              nullptr);
    EXPECT_EQ(world.server()->tcpConnectionPool()->connectionsByUserSessionId(sessionId).size(), 1);

    FrameClient late;
    ASSERT_TRUE(late.connectAndGreet(world.port(), QStringLiteral("late")));
    EXPECT_EQ(late.peerFingerprint(), configuredFingerprint);

    // Switched off again: back to the saved certificate, same port.
    oldListener = world.server()->tcpListener();
    // The configured certificate stays stored but is switched off, which brings the saved one
    // back.
    world.configure(false);
    ASSERT_TRUE(waitUntil([&] { return oldListener.isNull(); }));
    FrameClient third;
    ASSERT_TRUE(third.connectAndGreet(world.port(), QStringLiteral("third")));
    EXPECT_EQ(third.peerFingerprint(), savedFingerprint);
    // The early, late and third clients are all still there, so neither replacement closed a
    // connection.
    EXPECT_EQ(world.server()->tcpConnectionPool()->numberOfConnections(), 3);
}

// Two connections share one session, a third belongs to another session and a fourth to none. A
// new key of the shared session may reach just one of the four.
TEST(QuorixServerTest, UdpCryptKeyChangeReachesOnlyTheMostRecentlyBoundConnection)
{
    ServerWorld world;
    UserSessionPool *sessions = world.server()->userSessionPool();
    const QByteArray sessionId = UserSession::generateUserSessionId();
    const QByteArray otherSessionId = UserSession::generateUserSessionId();
    // The pointer is kept to renew the key directly, with no client asking for it.
    UserSession *session = sessions->createUserSession(kAlice, sessionId, ClientType::Windows,
                                                       QString(), QString(), QByteArray(), false);
    sessions->createUserSession(kBob, otherSessionId, ClientType::Windows, QString(), QString(),
                                QByteArray(), false);
    // The first key is drawn in the next pass, before any connection is bound.
    ASSERT_TRUE(session_test::runPendingZeroTimers());

    FrameClient first, second, other, unbound;
    ASSERT_TRUE(first.connectAndGreet(world.port(), QStringLiteral("first")));
    ASSERT_TRUE(second.connectAndGreet(world.port(), QStringLiteral("second")));
    ASSERT_TRUE(other.connectAndGreet(world.port(), QStringLiteral("other")));
    ASSERT_TRUE(unbound.connectAndGreet(world.port(), QStringLiteral("unbound")));
    // The second client binds last although it connected after the first.
    world.connectionOf(QStringLiteral("first"))->setUserSessionId(sessionId);
    world.connectionOf(QStringLiteral("other"))->setUserSessionId(otherSessionId);
    world.connectionOf(QStringLiteral("second"))->setUserSessionId(sessionId);

    FrameClient *clients[] = {&first, &second, &other, &unbound};
    const QString names[] = {QStringLiteral("first"), QStringLiteral("second"),
                             QStringLiteral("other"), QStringLiteral("unbound")};
    // What each client got after its greeting: a marker sent behind the key
    // shows that nothing else is still on its way.
    const auto receivedSinceGreeting = [&](int index, const QString &marker) {
        world.connectionOf(names[index])->sendToClient(ServerErrorEvent(marker));
        EXPECT_TRUE(clients[index]->waitForAnswer(marker));
        QStringList answers;
        for (const QString &answer : clients[index]->answers()) {
            if (!answer.startsWith(QStringLiteral("re:"))
                && !answer.startsWith(QStringLiteral("marker-"))) {
                answers.append(answer);
            }
        }
        return answers;
    };

    const QByteArray firstKey = session->udpCryptKey();
    session->renewUdpCryptKey();
    // Without a real change of key, waiting for the new one would prove nothing.
    ASSERT_NE(session->udpCryptKey(), firstKey);
    const QString keyText
        = QStringLiteral("udp-key:") + QString::fromLatin1(session->udpCryptKey().toHex());
    ASSERT_TRUE(second.waitForAnswer(keyText));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // Whole lists are compared, so the second client must have the key exactly once and the
        // others none.
        EXPECT_EQ(receivedSinceGreeting(i, QStringLiteral("marker-1")),
                  i == 1 ? QStringList {keyText} : QStringList());
    }

    // With the newest connection gone the next key goes to the one before.
    second.socket()->disconnectFromHost();
    // The pool has to notice the disconnect before the next renewal, or the key could still go to
    // the closing connection.
    ASSERT_TRUE(waitUntil([&] {
        return world.server()->tcpConnectionPool()->connectionsByUserSessionId(sessionId).size()
            == 1;
    }));
    session->renewUdpCryptKey();
    const QString nextKeyText
        = QStringLiteral("udp-key:") + QString::fromLatin1(session->udpCryptKey().toHex());
    ASSERT_TRUE(first.waitForAnswer(nextKeyText));
    // The list covers everything since the greeting, so a single entry also confirms that this
    // client never got the earlier key.
    EXPECT_EQ(receivedSinceGreeting(0, QStringLiteral("marker-2")), QStringList {nextKeyText});
    EXPECT_EQ(receivedSinceGreeting(2, QStringLiteral("marker-2")), QStringList());
}

// Four connected sessions are live when the server is destroyed. The web session and the iOS
// session with a device token must be found in the database afterwards with their last activity,
// the other two must not.
TEST(QuorixServerTest, DestructionKeepsPreservableSessionsAndLeavesTheEngineAlone)
{
    ServerWorld world;
    UserSessionPool *sessions = world.server()->userSessionPool();
    struct Case
    {
        const char *name;
        qint64 userId;
        ClientType clientType;
        QString clientDeviceToken;
        bool isPreserved;
    };
    // Each case uses a different user and client type; isPreserved states what the shutdown is
    // expected to do with the session.
    const Case cases[] = {
        {"web", kCarol, ClientType::Web, QString(), true},
        {"ios", kAlice, ClientType::iOS, QStringLiteral("ios-push"), true},
        {"windows", kDave, ClientType::Windows, QString(), false},
        {"android", kBob, ClientType::Android, QString(), false},
    };
    std::vector<std::unique_ptr<FrameClient>> clients;
    QMap<QByteArray, qint64> expected;
    QList<UserSession *> created;
    for (const Case &c : cases) {
        const QByteArray id = UserSession::generateUserSessionId();
        UserSession *session = sessions->createUserSession(
            c.userId, id, c.clientType, c.clientDeviceToken, QString(), QByteArray(), false);
        // The pointers belong to the server's session pool and may be used only until shutDown().
        created.append(session);
        clients.push_back(std::make_unique<FrameClient>());
        ASSERT_TRUE(clients.back()->connectAndGreet(world.port(), QString::fromLatin1(c.name)));
        // The case name is the greeting as well, which makes the connection easy to find for
        // binding.
        world.connectionOf(QString::fromLatin1(c.name))->setUserSessionId(id);
        if (c.isPreserved) {
            // 0 only reserves the entry; the activity time is filled in after the touch below.
            expected.insert(id, 0);
        }
    }
    // Activity after the last write: only the shutdown's save can keep it.
    ASSERT_TRUE(session_test::waitPast(session_test::nowMillis() + 20));
    for (UserSession *session : created) {
        session->expirer()->touch();
        if (expected.contains(session->userSessionId())) {
            // Read back from the expirer instead of taken from the test's own clock, so the later
            // comparison can be exact to the millisecond.
            expected[session->userSessionId()] = session->expirer()->lastActivityUtcMillis();
        }
    }

    {
        LogCapture log;
        world.shutDown();
        // Every session ended inside the server's destructor, with its user
        // name read while the engine lived.
        EXPECT_EQ(log.count(QStringLiteral("UserSession destroyed for user")), 4);
        EXPECT_TRUE(log.contains(QStringLiteral("UserSession destroyed for user \"dave\"")))
            << log.messages().join('\n').toStdString();
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty())
            << log.messages(QtCriticalMsg).join('\n').toStdString();
    }
    // Whatever the core left queued runs now, with the engine gone: a touch
    // of it would be a use after free.
    ASSERT_TRUE(waitUntil([&] {
        // The clients learn of the closed connections only through the event loop, so this wait
        // also gives queued work its chance to run.
        for (const auto &client : clients) {
            if (!client->isDisconnected()) {
                return false;
            }
        }
        return true;
    }));
    ASSERT_TRUE(session_test::runPendingZeroTimers());

    {
        // Opened while the engine is stopped and closed at the end of this block, before the
        // engine starts on the same file again.
        storage_test::DirectConnection db(world.fixture()->databaseFilePathName());
        EXPECT_EQ(db.column(QStringLiteral("PRAGMA integrity_check")), QStringList {"ok"});
        // The cache's snapshot row: a session write after it would have
        // dropped it through its triggers.
        EXPECT_EQ(
            db.column(QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2")),
            QStringList {"1"});
    }
    // Starting the fixture again opens the same database, so what is read next comes from storage
    // and not from the memory of the old server.
    world.fixture()->start();
    QMap<QByteArray, qint64> stored;
    for (const UserSessionSnapshot &snapshot :
         world.fixture()->engine()->userSessionSnapshotEngine()->takeAllUserSessionSnapshots()) {
        stored.insert(snapshot.userSessionId(), snapshot.lastAccessedByClientUtcMillis());
    }
    // Comparing the maps as a whole catches a session that is missing, one that should not have
    // been kept, and one stored with an outdated time.
    EXPECT_EQ(stored, expected);
}
