#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Engine.h"
#include "EngineImpl.h"
#include "EngineTestSupport.h"
#include "NetworkMessage.h"
#include "QuorixServer.h"
#include "QuorixServerOptions.h"
#include "RequestHandler.h"
#include "Response.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TlsTestSupport.h"
#include "User.h"
#include "UserEngine.h"
#include "UserProperties.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserStatus.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

namespace session_requests_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::Response;

// A 2048-bit RSA certificate made once for the run by the openssl tool: the
// server's own 4096-bit one takes seconds to make, and the server reads its
// stored self-signed key as RSA.
struct SmallCertificate
{
    QByteArray certificatePem;
    QByteArray privateKeyPem;
};

inline const SmallCertificate &smallCertificate()
{
    static const SmallCertificate kCertificate = [] {
        const server_core_test::TestCertificate made = server_core_test::makeTestCertificate(
            server_core_test::TestKeyType::Rsa2048, QStringLiteral("/CN=127.0.0.1"));
        return SmallCertificate {made.certificatePem, made.keyPem};
    }();
    return kCertificate;
}

// Lets every zero-delay timer posted so far run.
inline bool runPendingZeroTimers()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    return waitUntil([&ran] { return ran; });
}

// A message the server received, with the connection it came on.
struct ReceivedMessage
{
    std::shared_ptr<NetworkMessage> message;
    QPointer<TcpConnection> connection;
};

// The server core on a real SQLite file, listening on a free loopback port
// with the small certificate. What clients send is recorded and handed to
// onMessage, where a test makes its handlers.
class TestServer
{
public:
    explicit TestServer(bool isCloudModeEnabled = false)
        : m_fixture(engine_test::StorageKind::Cache)
    {
        const SmallCertificate &certificate = smallCertificate();
        engine()->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
            SelfSignedSslCertificateOptions(certificate.certificatePem, certificate.privateKeyPem));
        const QuorixServerOptions options(
            HostPort(QStringLiteral("127.0.0.1"), 0), isCloudModeEnabled,
            m_fixture.directoryPath() + QStringLiteral("/attachments"), 1800, 604800);
        m_server = std::make_unique<QuorixServer>(options, engine(), nullptr);
        m_server->restart();
        QObject::connect(
            m_server.get(), &QuorixServer::networkMessage, m_server.get(),
            [this](const NetworkMessage &message, TcpConnection *connection) {
                m_received.append({std::shared_ptr<NetworkMessage>(message.clone()), connection});
                if (onMessage) {
                    onMessage(message, connection);
                }
            });
    }

    ~TestServer()
    {
        // The core before the engine it uses.
        m_server.reset();
    }

    Engine *engine() const { return m_fixture.engine(); }
    QuorixServer *server() const { return m_server.get(); }
    UserSessionPool *sessions() const { return m_server->userSessionPool(); }
    quint16 port() const { return m_server->tcpListener()->serverPort(); }
    const QList<ReceivedMessage> &received() const { return m_received; }

    qint64 addUser(const QString &userName, const QString &passwordHash,
                   UserStatus status = UserStatus::Active,
                   const UserProperties &properties = UserProperties())
    {
        const qint64 userId = engine()->userEngine()->nextUserId();
        engine()->userEngine()->createUser(
            User(userId, userName, passwordHash, status, false, properties, 1000, 1000));
        return userId;
    }

    // Waits for the next message the server receives, and its connection.
    ReceivedMessage waitForMessage()
    {
        const qsizetype expected = m_received.size() + 1;
        EXPECT_TRUE(waitUntil([&] { return m_received.size() >= expected; }));
        return m_received.size() >= expected ? m_received.at(expected - 1) : ReceivedMessage();
    }

    std::function<void(const NetworkMessage &, TcpConnection *)> onMessage;

private:
    engine_test::EngineFixture m_fixture;
    std::unique_ptr<QuorixServer> m_server;
    QList<ReceivedMessage> m_received;
};

// A TLS client on the main thread that keeps the data of every frame the
// server sends, undecoded, so that tests compare bytes.
class WireClient
{
public:
    WireClient()
        : m_socket(std::make_unique<QSslSocket>())
    {
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(m_socket.get(), &QSslSocket::readyRead, m_socket.get(), [this] {
            m_buffer.append(m_socket->readAll());
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&m_buffer, 8388608);
                if (frame.isNull()) {
                    break;
                }
                m_frames.append(frame.data());
            }
        });
    }

    bool connectTo(quint16 port)
    {
        m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        return waitUntil([this] {
                   return m_socket->isEncrypted()
                       || m_socket->state() == QAbstractSocket::UnconnectedState;
               })
            && m_socket->isEncrypted();
    }

    void send(const NetworkMessage &message)
    {
        m_socket->write(DataFrame(message.toByteArray()).toByteArray());
        m_socket->flush();
    }

    bool waitForFrames(qsizetype count)
    {
        return waitUntil([&] { return m_frames.size() >= count; });
    }

    const QList<QByteArray> &frames() const { return m_frames; }
    // The frame decoded; null when it does not decode.
    std::unique_ptr<NetworkMessage> message(qsizetype index) const
    {
        return std::unique_ptr<NetworkMessage>(
            NetworkMessage::createFromByteArray(m_frames.at(index)));
    }
    QSslSocket *socket() const { return m_socket.get(); }

private:
    std::unique_ptr<QSslSocket> m_socket;
    QByteArray m_buffer;
    QList<QByteArray> m_frames;
};

// What one handler answered. With toConnection the responses also go on
// the wire, as the message processor sends them; otherwise they are kept
// here.
class CaughtResponses
{
public:
    void attach(RequestHandler *handler, TcpConnection *toConnection = nullptr)
    {
        QPointer<TcpConnection> connection(toConnection);
        QObject::connect(handler, &RequestHandler::responseCreated, handler,
                         [this, connection](Response *response) {
                             m_texts.append(response->toString());
                             m_bytes.append(response->toByteArray());
                             if (connection) {
                                 connection->sendToClientWithDeletion(response);
                             } else {
                                 m_kept.emplace_back(response);
                             }
                         });
    }

    qsizetype size() const { return m_bytes.size(); }
    const QList<QByteArray> &bytes() const { return m_bytes; }
    const QStringList &texts() const { return m_texts; }
    // Only for responses kept here.
    template<typename T>
    const T *kept(size_t index) const
    {
        return index < m_kept.size() ? dynamic_cast<const T *>(m_kept.at(index).get()) : nullptr;
    }

private:
    QList<QByteArray> m_bytes;
    QStringList m_texts;
    std::vector<std::unique_ptr<Response>> m_kept;
};

// The calling order of a creator: construct, init, connect, start; start
// runs inside an event, as the message processor calls it, so that the
// handler's deleteLater is served by the loop the tests spin. afterStart
// runs in the same event, before any later pass.
template<typename Handler, typename Request>
QPointer<RequestHandler> startHandler(const Request &request, QuorixServer *server,
                                      TcpConnection *connection, CaughtResponses *caught,
                                      bool onTheWire = false, qint64 userId = -1,
                                      const QByteArray &userSessionId = QByteArray(),
                                      const std::function<void()> &afterStart = {})
{
    auto *handler = new Handler(request);
    handler->init(userId, userSessionId, server, connection);
    caught->attach(handler, onTheWire ? connection : nullptr);
    QPointer<RequestHandler> guard(handler);
    bool isStarted = false;
    QTimer::singleShot(0, [handler, &afterStart, &isStarted] {
        handler->start();
        if (afterStart) {
            afterStart();
        }
        isStarted = true;
    });
    EXPECT_TRUE(waitUntil([&isStarted] { return isStarted; }));
    return guard;
}

} // namespace session_requests_test
