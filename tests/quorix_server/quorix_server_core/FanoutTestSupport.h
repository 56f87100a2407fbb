#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSslSocket>
#include <QString>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

#include "ClientType.h"
#include "EngineImpl.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "NetworkMessage.h"
#include "PingRequest.h"
#include "QuorixServer.h"
#include "QuorixServerOptions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerErrorEvent.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TlsTestSupport.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

namespace client_server_protocol {

inline void PrintTo(const NetworkMessageType &type, std::ostream *out)
{
    *out << type.name().toStdString();
}

} // namespace client_server_protocol

namespace fanout_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

inline qint64 nowMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Serves the event loop until the wall clock has passed the moment.
inline bool waitPast(qint64 utcMillis)
{
    return waitUntil([utcMillis] { return nowMillis() > utcMillis; });
}

// Any version a handshake would have accepted.
constexpr int kClientProtocolVersion = 100;

const QString kSettleMarkPrefix = QStringLiteral("settle:");

// A client app over TLS: it cuts and decodes every frame the server sends.
// The session's UDP key event and the test's own settle marks are not kept.
class Client
{
public:
    struct Received
    {
        std::shared_ptr<NetworkMessage> message;
        qint64 atUtcMillis;
    };

    Client()
        : m_socket(std::make_unique<QSslSocket>())
    {
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(m_socket.get(), &QSslSocket::readyRead, m_socket.get(),
                         [this] { onReadyRead(); });
        QObject::connect(m_socket.get(), &QSslSocket::disconnected, m_socket.get(),
                         [this] { m_disconnectedAt = nowMillis(); });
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

    const QList<Received> &received() const { return m_received; }
    QList<NetworkMessageType> types() const
    {
        QList<NetworkMessageType> result;
        for (const Received &r : m_received) {
            result.append(r.message->type());
        }
        return result;
    }
    int count(NetworkMessageType type) const { return int(types().count(type)); }
    // Copies of every received message of the class, in order.
    template<typename Message>
    QList<Message> all() const
    {
        QList<Message> result;
        for (const Received &r : m_received) {
            if (const auto *message = dynamic_cast<const Message *>(r.message.get())) {
                result.append(*message);
            }
        }
        return result;
    }
    // Arrival times of the messages of the type.
    QList<qint64> arrivals(NetworkMessageType type) const
    {
        QList<qint64> result;
        for (const Received &r : m_received) {
            if (r.message->type() == type) {
                result.append(r.atUtcMillis);
            }
        }
        return result;
    }
    void clear() { m_received.clear(); }

    bool isDisconnected() const { return m_disconnectedAt >= 0; }
    qint64 disconnectedAt() const { return m_disconnectedAt; }
    bool hasSettleMark(const QString &mark) const { return m_settleMarks.contains(mark); }

    TcpConnection *connection = nullptr;
    QByteArray userSessionId;

private:
    void onReadyRead()
    {
        m_buffer.append(m_socket->readAll());
        for (;;) {
            const DataFrame frame = DataFrame::readFrom(&m_buffer);
            if (frame.isNull()) {
                break;
            }
            std::shared_ptr<NetworkMessage> message(
                NetworkMessage::createFromByteArray(frame.data()));
            if (!message) {
                ADD_FAILURE() << "undecodable frame from the server";
                continue;
            }
            // Session keys, session infos, presence and intercom follow the
            // sessions the world binds; their senders are tested on their own.
            if (message->type() == NetworkMessageType::UdpCryptKeyChangedEvent
                || message->type() == NetworkMessageType::PresenceStatusChangedEvent
                || message->type() == NetworkMessageType::UserIntercomSummaryUpdatedEvent
                || message->type() == NetworkMessageType::UserSessionCreatedEvent
                || message->type() == NetworkMessageType::UserSessionInfoUpdatedEvent
                || message->type() == NetworkMessageType::UserSessionDeletedEvent) {
                continue;
            }
            if (const auto *error
                = dynamic_cast<const client_server_protocol::ServerErrorEvent *>(message.get());
                error && error->explanation().startsWith(kSettleMarkPrefix)) {
                m_settleMarks.append(error->explanation());
                continue;
            }
            m_received.append({message, nowMillis()});
        }
    }

    std::unique_ptr<QSslSocket> m_socket;
    QByteArray m_buffer;
    QList<Received> m_received;
    QStringList m_settleMarks;
    qint64 m_disconnectedAt = -1;
};

// The seeded organisation on a real SQLite file, the server core over it
// listening on 127.0.0.1, and clients bound to sessions as a login binds
// them.
class ServerWorld
{
public:
    // prepare runs on the engine before the server exists: what it changes
    // is announced to nobody.
    explicit ServerWorld(const std::function<void(Engine *)> &prepare = {})
    {
        engine_test::seed::write(m_fixture.storage());
        EXPECT_TRUE(m_fixture.finishPass());
        // A stored certificate spares the slow key generation.
        const SslCertificate &certificate = server_core_test::sharedSelfSignedCertificate();
        engine()->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
            SelfSignedSslCertificateOptions(certificate.certificate().toPem(),
                                            certificate.privateKey().toPem()));
        if (prepare) {
            prepare(engine());
        }
        m_server = std::make_unique<QuorixServer>(
            QuorixServerOptions(HostPort(QStringLiteral("127.0.0.1"), 0), false,
                                m_fixture.directoryPath() + QStringLiteral("/attachments"), 1800,
                                604800),
            engine(), nullptr);
        QObject::connect(m_server->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                         [this](TcpConnection *connection) { m_created.append(connection); });
        m_server->restart();
    }

    ~ServerWorld()
    {
        m_clients.clear();
        m_server.reset();
    }

    Engine *engine() const { return m_fixture.engine(); }
    QuorixServer *server() const { return m_server.get(); }
    UserSessionPool *sessions() const { return m_server->userSessionPool(); }

    UserSession *createSession(qint64 userId, ClientType clientType = ClientType::Windows,
                               const QString &clientDeviceToken = QString())
    {
        return sessions()->createUserSession(userId, UserSession::generateUserSessionId(),
                                             clientType, clientDeviceToken, QString(), QByteArray(),
                                             false);
    }

    // A client of a new session of the user.
    Client *login(qint64 userId, ClientType clientType = ClientType::Windows,
                  const QString &clientDeviceToken = QString())
    {
        return attach(createSession(userId, clientType, clientDeviceToken)->userSessionId());
    }

    // Another connection of an existing session; without handshake its
    // protocol version stays unknown.
    Client *attach(const QByteArray &userSessionId, bool withHandshake = true)
    {
        auto client = std::make_unique<Client>();
        const qsizetype expected = m_created.size() + 1;
        EXPECT_TRUE(client->connectTo(m_server->tcpListener()->serverPort()));
        // The first bytes tell the server this is no web request.
        client->send(client_server_protocol::PingRequest(1, nowMillis(), 0));
        EXPECT_TRUE(waitUntil([&] { return m_created.size() == expected; }));
        TcpConnection *connection = m_created.last();
        if (withHandshake) {
            connection->setClientProtocolVersion(kClientProtocolVersion);
        }
        connection->setUserSessionId(userSessionId);
        client->connection = connection;
        client->userSessionId = userSessionId;
        m_clients.push_back(std::move(client));
        return m_clients.back().get();
    }

    // Returns once every listed client has received all the server sent it
    // so far: a mark sent now arrives after everything sent before.
    bool settle(const QList<Client *> &clients)
    {
        const QString mark = kSettleMarkPrefix + QString::number(++m_settleCount);
        QList<Client *> reached;
        for (Client *client : clients) {
            if (m_server->tcpConnectionPool()
                    ->connectionsByUserSessionId(client->userSessionId)
                    .contains(client->connection)) {
                client->connection->sendToClient(client_server_protocol::ServerErrorEvent(mark));
                reached.append(client);
            }
        }
        return waitUntil([&] {
            for (Client *client : reached) {
                if (!client->hasSettleMark(mark)) {
                    return false;
                }
            }
            return true;
        });
    }

    QList<Client *> clients() const
    {
        QList<Client *> result;
        for (const auto &client : m_clients) {
            result.append(client.get());
        }
        return result;
    }

    void clearReceived()
    {
        for (const auto &client : m_clients) {
            client->clear();
        }
    }

private:
    engine_test::EngineFixture m_fixture;
    std::unique_ptr<QuorixServer> m_server;
    QList<TcpConnection *> m_created;
    std::vector<std::unique_ptr<Client>> m_clients;
    int m_settleCount = 0;
};

} // namespace fanout_test
