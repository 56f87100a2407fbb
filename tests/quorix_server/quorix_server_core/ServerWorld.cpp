#include "ServerWorld.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSslSocket>
#include <QTimer>

#include "EngineImpl.h"
#include "EngineSeed.h"
#include "QuorixServer.h"
#include "QuorixServerOptions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerErrorEvent.h"
#include "ServerPropertyEngine.h"
#include "Storage.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "User.h"
#include "UserDao.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

namespace server_world {

namespace {

const QString kMarker = QStringLiteral("settle marker");
constexpr int kClientProtocolVersion = 1;

} // namespace

WorldClient::WorldClient(quint16 port)
{
    QObject::connect(m_client.socket(), &QSslSocket::readyRead, [this] { onReadyRead(); });
    EXPECT_TRUE(m_client.connectTo(port));
}

bool WorldClient::isConnected() const
{
    return m_client.socket()->state() == QAbstractSocket::ConnectedState;
}

void WorldClient::send(const client_server_protocol::NetworkMessage &message)
{
    m_client.socket()->write(DataFrame(message.toByteArray()).toByteArray());
}

void WorldClient::disconnectFromHost()
{
    m_client.socket()->disconnectFromHost();
}

int WorldClient::markers() const
{
    int count = 0;
    for (const auto &event : receivedOf<client_server_protocol::ServerErrorEvent>()) {
        count += event.explanation() == kMarker ? 1 : 0;
    }
    return count;
}

void WorldClient::onReadyRead()
{
    m_buffer += m_client.socket()->readAll();
    for (;;) {
        const DataFrame frame = DataFrame::readFrom(&m_buffer, 8388608);
        if (frame.isNull()) {
            return;
        }
        m_received.emplace_back(
            client_server_protocol::NetworkMessage::createFromByteArray(frame.data()));
        EXPECT_NE(m_received.back(), nullptr);
        if (!m_received.back()) {
            m_received.pop_back();
        }
    }
}

ServerWorld::ServerWorld()
{
    engine_test::seed::write(m_fixture.storage());
    m_fixture.storage()->userDao()->insertUser(
        User(kErin, QStringLiteral("erin"), QStringLiteral("hash-of-erin"), UserStatus::Active,
             true, UserProperties(), 1005, 2005));
    const SslCertificate &certificate = server_core_test::sharedSelfSignedCertificate();
    m_fixture.engine()->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(certificate.certificate().toPem(),
                                        certificate.privateKey().toPem()));
    const QuorixServerOptions options(HostPort(QStringLiteral("127.0.0.1"), 0), false,
                                      m_fixture.directoryPath() + QStringLiteral("/attachments"),
                                      1800, 604800);
    m_server = std::make_unique<QuorixServer>(options, m_fixture.engine(), nullptr);
    QObject::connect(m_server->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                     [this](TcpConnection *connection) {
                         m_created.append(connection);
                         m_live.insert(connection);
                     });
    QObject::connect(m_server->tcpConnectionPool(),
                     &TcpConnectionPool::connectionIsAboutToBeDestroyed,
                     [this](TcpConnection *connection) { m_live.remove(connection); });
    m_server->restart();
}

ServerWorld::~ServerWorld()
{
    m_clients.clear();
    m_server.reset();
}

UserSession *ServerWorld::createSession(qint64 userId, ClientType clientType,
                                        const QString &clientDeviceToken)
{
    ++m_sessionCount;
    const QByteArray sessionId = QByteArray::number(userId) + "-session-"
        + QByteArray::number(m_sessionCount) + QByteArray(16, 'x');
    return m_server->userSessionPool()->createUserSession(
        userId, sessionId, clientType, clientDeviceToken, QString(), QByteArray(), false);
}

WorldClient *ServerWorld::connectClient()
{
    const qsizetype expected = m_created.size() + 1;
    auto client = std::make_unique<WorldClient>(m_server->tcpListener()->serverPort());
    // The server tells client sockets from HTTP ones by their first bytes.
    client->send(client_server_protocol::ServerErrorEvent(QStringLiteral("hello")));
    EXPECT_TRUE(waitUntil([&] { return m_created.size() == expected; }));
    if (m_created.size() != expected) {
        return nullptr;
    }
    TcpConnection *connection = m_created.last();
    connection->setClientProtocolVersion(kClientProtocolVersion);
    client->setConnection(connection);
    m_clients.push_back(std::move(client));
    return m_clients.back().get();
}

WorldClient *ServerWorld::connect(UserSession *session)
{
    WorldClient *client = connectClient();
    if (client) {
        client->connection()->setUserSessionId(session->userSessionId());
    }
    return client;
}

WorldClient *ServerWorld::connectUnbound()
{
    return connectClient();
}

bool ServerWorld::disconnect(WorldClient *client)
{
    TcpConnection *connection = client->connection();
    client->disconnectFromHost();
    return waitUntil([&] { return !m_live.contains(connection); });
}

bool ServerWorld::settle()
{
    // Posted work first (it may post more), then a marker behind whatever
    // was sent: each connection keeps its order.
    for (int pass = 0; pass < 3; ++pass) {
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        if (!waitUntil([&ran] { return ran; })) {
            return false;
        }
        // Outside a running event loop deferred deletions wait for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QList<std::pair<WorldClient *, int>> expected;
    for (const auto &client : m_clients) {
        if (client->isConnected() && m_live.contains(client->connection())) {
            expected.append({client.get(), client->markers() + 1});
            client->connection()->sendToClient(client_server_protocol::ServerErrorEvent(kMarker));
        }
    }
    return waitUntil([&] {
        for (const auto &[client, markers] : expected) {
            if (client->markers() < markers) {
                return false;
            }
        }
        return true;
    });
}

void ServerWorld::clearReceived()
{
    for (const auto &client : m_clients) {
        client->clear();
    }
}

} // namespace server_world
