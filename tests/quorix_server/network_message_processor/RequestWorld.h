#pragma once

// A whole server for request tests: the seeded organisation on a real SQLite
// file behind the storage cache, the server core listening on loopback with a
// small certificate, the message processor wired to it as the application
// wires it, and TLS clients that log in with real LoginRequests and decode
// every frame the server sends them.

#include <gtest/gtest.h>

#include <QDir>
#include <QSslSocket>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "NetworkMessage.h"
#include "NetworkMessageProcessor.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "QuorixServer.h"
#include "QuorixServerOptions.h"
#include "Request.h"
#include "Response.h"
#include "ServerErrorEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "TcpConnection.h"
#include "TcpListener.h"
#include "TlsTestSupport.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

namespace request_world {

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;
using client_server_protocol::Response;
using client_server_protocol::ServerErrorEvent;
namespace seed = engine_test::seed;

// The administrator the world adds to the seeded organisation; its password
// is kAdminPassword.
constexpr qint64 kAdmin = 9;
inline const QString kAdminName = QStringLiteral("root");
inline const QString kAdminPassword = QStringLiteral("root-password");

// The password of every seeded user (alice, bob, carol, dave): the server
// also accepts the stored hash itself, and the seed stores "hash-of-<name>".
inline QString seededPassword(const QString &userName)
{
    return QStringLiteral("hash-of-") + userName;
}

using Messages = std::vector<std::shared_ptr<NetworkMessage>>;

// A TLS client on the main thread that decodes every frame the server sends
// (an undecodable frame is kept as null).
class Client
{
public:
    Client()
    {
        m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(&m_socket, &QSslSocket::readyRead, [this] {
            m_buffer.append(m_socket.readAll());
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&m_buffer);
                if (frame.isNull()) {
                    break;
                }
                m_received.push_back(std::shared_ptr<NetworkMessage>(
                    NetworkMessage::createFromByteArray(frame.data())));
            }
        });
    }

    bool connectTo(quint16 port)
    {
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        return waitUntil([this] { return m_socket.isEncrypted(); });
    }

    void send(const NetworkMessage &message)
    {
        m_socket.write(DataFrame(message.toByteArray()).toByteArray());
        m_socket.flush();
    }

    // Everything the message brought back, in order: its answer and any
    // event the server sent meanwhile. A ping sent after the first frame
    // fences them off, so a second answer would show.
    Messages exchange(const NetworkMessage &message)
    {
        const size_t before = m_received.size();
        send(message);
        EXPECT_TRUE(waitUntil([&] { return m_received.size() > before; }))
            << "no answer to " << message.toString().toStdString();
        return fenceFrom(before + 1, before);
    }

    // The one response of that class with the request's id among what the
    // request brought back; null (and a failure) when there is none.
    template<typename Answer>
    std::shared_ptr<Answer> request(const NetworkMessage &message)
    {
        const Messages answers = exchange(message);
        const auto *asked = dynamic_cast<const client_server_protocol::Request *>(&message);
        for (const auto &answer : answers) {
            auto typed = std::dynamic_pointer_cast<Answer>(answer);
            if (!typed) {
                continue;
            }
            if constexpr (std::is_base_of_v<Response, Answer>) {
                if (asked && typed->requestId() != asked->requestId()) {
                    continue;
                }
            }
            return typed;
        }
        ADD_FAILURE() << "no " << typeid(Answer).name() << " for "
                      << message.toString().toStdString() << ", got:\n"
                      << describe(answers);
        return nullptr;
    }

    // Everything received so far, and from a mark on.
    const Messages &received() const { return m_received; }
    size_t mark() const { return m_received.size(); }
    Messages receivedSince(size_t mark) const
    {
        return {m_received.begin() + qsizetype(std::min(mark, m_received.size())),
                m_received.end()};
    }

    // The first message of that class from mark on that passes the test,
    // waited for; null (and a failure) when none comes.
    template<typename Message>
    std::shared_ptr<Message> waitFor(size_t mark,
                                     const std::function<bool(const Message &)> &test = nullptr)
    {
        std::shared_ptr<Message> found;
        const bool arrived = waitUntil([&] {
            for (size_t i = mark; i < m_received.size(); ++i) {
                auto typed = std::dynamic_pointer_cast<Message>(m_received[i]);
                if (typed && (!test || test(*typed))) {
                    found = typed;
                    return true;
                }
            }
            return false;
        });
        if (!arrived) {
            ADD_FAILURE() << "no " << typeid(Message).name() << " arrived, got:\n"
                          << describe(receivedSince(mark));
        }
        return found;
    }

    // Waits until the server has answered a ping sent now, so everything it
    // sent before is in, then forgets it all.
    void drain() { fenceFrom(m_received.size(), m_received.size()); }

    // Logs in with a real LoginRequest; the session id, empty when the
    // login failed (and a failure is added).
    QByteArray login(const QString &userName, const QString &password,
                     ClientType clientType = ClientType::Windows)
    {
        const auto response = request<LoginResponse>(
            LoginRequest(m_nextLoginId++, userName, password, clientType, QString(), false));
        if (!response || response->status() != LoginResponseStatus::Success) {
            ADD_FAILURE() << "login of " << userName.toStdString() << " failed";
            return {};
        }
        m_userSessionId = response->userSessionId();
        return m_userSessionId;
    }

    const QByteArray &userSessionId() const { return m_userSessionId; }
    QSslSocket *socket() { return &m_socket; }

    static std::string describe(const Messages &messages)
    {
        std::string text;
        for (const auto &message : messages) {
            text += (message ? message->toString().toStdString() : std::string("undecodable"))
                + "\n";
        }
        return text;
    }

private:
    Messages fenceFrom(size_t searchFrom, size_t first)
    {
        const qint32 fenceId = m_nextFenceId++;
        send(PingRequest(fenceId, 0, 0));
        size_t fence = 0;
        const bool found = waitUntil([&] {
            for (size_t i = searchFrom; i < m_received.size(); ++i) {
                const auto *pong = dynamic_cast<const PingResponse *>(m_received[i].get());
                if (pong && pong->requestId() == fenceId) {
                    fence = i;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(found) << "the fence ping was not answered";
        if (!found) {
            return {};
        }
        Messages between(m_received.begin() + qsizetype(first),
                         m_received.begin() + qsizetype(fence));
        // The fence's own answer is no part of anything a test looks at.
        m_received.erase(m_received.begin() + qsizetype(fence));
        return between;
    }

    QSslSocket m_socket;
    QByteArray m_buffer;
    Messages m_received;
    QByteArray m_userSessionId;
    qint32 m_nextFenceId = 900000;
    qint32 m_nextLoginId = 800000;
};

// A P-256 certificate from the openssl tool, made once for the run.
inline const server_core_test::TestCertificate &smallCertificate()
{
    static const server_core_test::TestCertificate kCertificate
        = server_core_test::makeTestCertificate(server_core_test::TestKeyType::P256,
                                                QStringLiteral("/CN=localhost"));
    return kCertificate;
}

class World
{
public:
    // The seeded organisation (see EngineSeed.h) plus the administrator
    // root, unless seeded is false (then only root).
    explicit World(bool seeded = true)
        : m_fixture(engine_test::StorageKind::Cache)
    {
        if (seeded) {
            seed::write(m_fixture.storage());
        }
        engine()->userEngine()->createUser(
            User(kAdmin, kAdminName, User::passwordHash(kAdminPassword), UserStatus::Active, true,
                 UserProperties(), 1009, 2009));
        const server_core_test::TestCertificate &certificate = smallCertificate();
        engine()->serverPropertyEngine()->setServerSslOptions(
            ServerSslOptions(true, QString::fromUtf8(certificate.certificatePem),
                             QString::fromUtf8(certificate.keyPem), QString()));
        m_attachmentsPath = QDir(m_fixture.directoryPath()).filePath("attachments");
        m_server = std::make_unique<QuorixServer>(
            QuorixServerOptions(HostPort(QStringLiteral("127.0.0.1"), 0), false, m_attachmentsPath,
                                1800, 604800),
            engine(), nullptr);
        m_processor = new NetworkMessageProcessor(m_server.get(), m_server.get());
        QObject::connect(m_server.get(), &QuorixServer::networkMessage, m_processor,
                         &NetworkMessageProcessor::onNetworkMessage);
        m_server->restart();
        // The seed writes its users past the engine, whose id counter does
        // not know them: move it beyond the highest taken id.
        qint64 highest = 0;
        for (const User &user : engine()->userEngine()->selectAllUsers()) {
            highest = std::max(highest, user.userId());
        }
        while (engine()->userEngine()->nextUserId() < highest) { }
    }

    ~World()
    {
        m_clients.clear();
        // The core before the engine it uses.
        m_server.reset();
    }

    World(const World &) = delete;
    World &operator=(const World &) = delete;

    Engine *engine() const { return m_fixture.engine(); }
    engine_test::EngineFixture &fixture() { return m_fixture; }
    QuorixServer *server() const { return m_server.get(); }
    NetworkMessageProcessor *processor() const { return m_processor; }
    const QString &attachmentsPath() const { return m_attachmentsPath; }
    quint16 port() const { return m_server->tcpListener()->serverPort(); }

    // A new active user with that password; its id.
    qint64 addUser(const QString &userName, const QString &password, bool isAdmin = false)
    {
        const qint64 userId = engine()->userEngine()->nextUserId();
        engine()->userEngine()->createUser(User(userId, userName, User::passwordHash(password),
                                                UserStatus::Active, isAdmin, UserProperties(), 1000,
                                                1000));
        return userId;
    }

    // A connected client, not logged in.
    Client *connect()
    {
        auto client = std::make_unique<Client>();
        EXPECT_TRUE(client->connectTo(port()));
        client->drain();
        m_clients.push_back(std::move(client));
        return m_clients.back().get();
    }

    // A client logged in as that user, with what the login brought drained.
    // It shook hands first, as every client does: the server sends events
    // only to connections that did.
    Client *loggedIn(const QString &userName, const QString &password,
                     ClientType clientType = ClientType::Windows)
    {
        Client *client = connect();
        EXPECT_TRUE(client->request<HandshakeResponse>(HandshakeRequest(1, 21, HostPort())));
        client->login(userName, password, clientType);
        client->drain();
        return client;
    }

    // A seeded user (alice, bob, carol, dave) or root.
    Client *loggedIn(const QString &userName)
    {
        return loggedIn(userName,
                        userName == kAdminName ? kAdminPassword : seededPassword(userName));
    }

private:
    engine_test::EngineFixture m_fixture;
    std::unique_ptr<QuorixServer> m_server;
    NetworkMessageProcessor *m_processor = nullptr;
    QString m_attachmentsPath;
    std::vector<std::unique_ptr<Client>> m_clients;
};

// The session the client logged in to; null once it has ended.
inline UserSession *sessionOf(World &world, const Client *client)
{
    return world.server()->userSessionPool()->findUserSessionByUserSessionId(
        client->userSessionId());
}

// How many of the messages are of that class.
template<typename Message>
int countOf(const Messages &messages)
{
    int count = 0;
    for (const auto &message : messages) {
        count += dynamic_cast<const Message *>(message.get()) ? 1 : 0;
    }
    return count;
}

} // namespace request_world
