/*
 * Runs the server core inside the test process and joins real TLS clients to it, so that tests can
 * see which messages reach which client. ServerWorld passes every socket its own listener accepts
 * to the server's connection pool, and connect pairs each client with its server-side connection
 * under one index. A test makes sessions, connects clients to them, causes a change, calls flush
 * and then reads what each Client has decoded. All of it shares one event loop, so waiting has to
 * go through waitUntil and not block.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QTimer>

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
#include "QuorixServer.h"
#include "ServerErrorEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TlsTestSupport.h"
#include "User.h"
#include "UserEngine.h"
#include "UserIntercomSummary.h"
#include "UserSession.h"
#include "UserSessionInfo.h"
#include "UserSessionPool.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

namespace watcher_world {

using client_server_protocol::NetworkMessage;

// A TLS client on 127.0.0.1 that keeps every message the server sends it,
// decoded.
class Client
{
public:
    Client()
        : m_socket(std::make_unique<QSslSocket>())
    {
        // The handshake then does not depend on the client knowing who issued the test
        // certificate.
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(m_socket.get(), &QSslSocket::readyRead, m_socket.get(), [this] {
            m_buffer.append(m_socket->readAll());
            for (;;) {
                // TCP may join several frames or split one. Whole frames are taken off the front
                // of the buffer until a null one says that the rest is incomplete; that rest waits
                // for the next readyRead.
                const DataFrame frame = DataFrame::readFrom(&m_buffer);
                if (frame.isNull())
                    break;
                m_received.push_back(std::shared_ptr<NetworkMessage>(
                    NetworkMessage::createFromByteArray(frame.data())));
            }
        });
    }

    QSslSocket *socket() const { return m_socket.get(); }
    const std::vector<std::shared_ptr<NetworkMessage>> &received() const { return m_received; }
    // Drops decoded messages only; the start of an unfinished frame stays in the buffer, or the
    // frames after it would be misread.
    void clear() { m_received.clear(); }

    // What arrived, the flush markers left out.
    template<typename Message>
    QList<const Message *> receivedOf() const
    {
        // The pointers belong to m_received and are valid only until clear().
        QList<const Message *> messages;
        for (const auto &message : m_received) {
            if (const auto *typed = dynamic_cast<const Message *>(message.get()))
                messages.append(typed);
        }
        return messages;
    }
    int countOtherThanMarkers() const
    {
        int count = 0;
        for (const auto &message : m_received) {
            if (!isMarker(*message))
                ++count;
        }
        return count;
    }
    bool hasMarker(const QString &marker) const
    {
        for (const auto &message : m_received) {
            // Compares the text as well, since markers of earlier flushes may still be in the
            // list.
            const auto *event
                = dynamic_cast<const client_server_protocol::ServerErrorEvent *>(message.get());
            if (event && event->explanation() == marker)
                return true;
        }
        return false;
    }

    static bool isMarker(const NetworkMessage &message)
    {
        // Goes by type alone: every ServerErrorEvent counts as a marker, whatever its explanation
        // says.
        return dynamic_cast<const client_server_protocol::ServerErrorEvent *>(&message) != nullptr;
    }

private:
    std::unique_ptr<QSslSocket> m_socket;
    QByteArray m_buffer;
    std::vector<std::shared_ptr<NetworkMessage>> m_received;
};

// The server core in process over the seeded organisation on a real SQLite
// file, its listener certificate configured beforehand (no key to make), and
// clients joined to its connection pool over TLS and bound to sessions as a
// login binds them.
class ServerWorld
{
public:
    // prepare runs on the engine before the server exists, so that its
    // writes reach no watcher.
    explicit ServerWorld(const std::function<void(Engine *)> &prepare = {})
    {
        engine_test::seed::write(m_fixture.storage());
        EXPECT_TRUE(m_fixture.finishPass());
        const server_core_test::ConfiguredCertificate &certificate
            = server_core_test::configuredCertificate();
        // Has to be stored before the server is constructed below, so that the server finds a
        // certificate ready.
        engine()->serverPropertyEngine()->setServerSslOptions(
            ServerSslOptions(true, QString::fromLatin1(certificate.certificatePem),
                             QString::fromLatin1(certificate.encryptedKeyPem),
                             QString::fromLatin1(certificate.passPhrase)));
        if (prepare)
            prepare(engine());
        m_server = std::make_unique<QuorixServer>(
            QuorixServerOptions(HostPort(), false,
                                m_fixture.directoryPath() + QStringLiteral("/attachments"), 1800,
                                604800),
            engine(), nullptr);
        // Port 0 lets the system choose a free port, so that tests running side by side do not
        // collide; connect asks serverPort() for the real one.
        m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                                   certificate.loaded.certificate(),
                                                   certificate.loaded.privateKey());
        QObject::connect(
            m_listener.get(), &TcpListener::newConnection, m_server.get(),
            [this](QTcpSocket *socket) { m_server->tcpConnectionPool()->add(socket); });
        // Keeps the connections in the order of their creation, which connect uses to find the
        // server's end of a new client.
        QObject::connect(m_server->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                         m_server.get(),
                         [this](TcpConnection *connection) { m_created.append(connection); });
    }

    ~ServerWorld()
    {
        // The server goes first, while the listener, the clients and the engine of the fixture
        // still exist.
        m_server.reset();
        m_listener.reset();
    }

    Engine *engine() const { return m_fixture.engine(); }
    // The storage under the engine, for changes no engine event announces.
    Storage *storage() const { return m_fixture.storage(); }
    QuorixServer *server() const { return m_server.get(); }
    UserSessionPool *sessions() const { return m_server->userSessionPool(); }

    UserSession *createSession(qint64 userId, ClientType clientType = ClientType::Windows,
                               const QString &clientDeviceToken = QString())
    {
        // Every call generates a new id, so one user can have several sessions.
        return sessions()->createUserSession(userId, UserSession::generateUserSessionId(),
                                             clientType, clientDeviceToken, QString(), QByteArray(),
                                             false);
    }

    // A client past the handshake, bound to the session when one is given;
    // returns its index.
    int connect(const UserSession *session)
    {
        // Only one client is joined at a time: the wait ends when the list has grown by one, and
        // the last entry is then this client's connection.
        const qsizetype expected = m_created.size() + 1;
        auto client = std::make_unique<Client>();
        client->socket()->connectToHostEncrypted(QStringLiteral("127.0.0.1"),
                                                 m_listener->serverPort());
        // Both ends are waited for, the client's encryption and the server's connection object, as
        // either may be ready first.
        EXPECT_TRUE(waitUntil(
            [&] { return client->socket()->isEncrypted() && m_created.size() == expected; }));
        TcpConnection *connection = m_created.last();
        // Set directly on the connection in place of a handshake exchange.
        connection->setClientProtocolVersion(1);
        if (session)
            connection->setUserSessionId(session->userSessionId());
        m_clients.push_back(std::move(client));
        // Both lists grow together and never shrink, so an index stays valid even after its client
        // has been disconnected.
        m_connections.append(connection);
        return int(m_clients.size()) - 1;
    }

    Client &client(int index) { return *m_clients.at(index); }
    TcpConnection *connection(int index) const { return m_connections.at(index); }
    int numberOfClients() const { return int(m_clients.size()); }

    // Lets every posted piece of work run, then sends a marker down every
    // open connection and waits for it: whatever was sent before has
    // arrived by then.
    void flush()
    {
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        EXPECT_TRUE(waitUntil([&ran] { return ran; }));
        // The number makes each marker unique: the second flush waits for flush-2 and cannot be
        // satisfied by a flush-1 that is still in the list.
        const QString marker = QStringLiteral("flush-%1").arg(++m_flushes);
        QList<int> open;
        for (int i = 0; i < numberOfClients(); ++i) {
            // A client in m_gone has lost its server-side connection, so the pointer stored for it
            // must not be used any more.
            if (client(i).socket()->state() != QAbstractSocket::ConnectedState
                || m_gone.contains(i))
                continue;
            connection(i)->sendToClient(client_server_protocol::ServerErrorEvent(marker));
            open.append(i);
        }
        // All markers are sent before the first wait. Within one connection the order of bytes is
        // kept, so the marker cannot overtake earlier messages.
        for (int i : open)
            EXPECT_TRUE(waitUntil([&] { return client(i).hasMarker(marker); })) << "client " << i;
    }

    void clearReceived()
    {
        for (auto &client : m_clients)
            client->clear();
    }

    // Closes the client and waits until the server let its connection go.
    void disconnect(int index)
    {
        bool destroyed = false;
        QMetaObject::Connection watch = QObject::connect(
            m_server->tcpConnectionPool(), &TcpConnectionPool::connectionIsAboutToBeDestroyed,
            [&](TcpConnection *connection) {
                // The signal comes before the destruction, so the address can still be matched
                // with the client's own connection; other connections that end meanwhile are
                // ignored.
                if (connection == m_connections.at(index))
                    destroyed = true;
            });
        client(index).socket()->disconnectFromHost();
        EXPECT_TRUE(waitUntil([&] { return destroyed; }));
        // The handler refers to local variables and must not outlive this call.
        QObject::disconnect(watch);
        m_gone.append(index);
    }

private:
    // Declared first and so destroyed last, because the server works on this fixture's engine.
    engine_test::EngineFixture m_fixture;
    std::unique_ptr<QuorixServer> m_server;
    std::unique_ptr<TcpListener> m_listener;
    QList<TcpConnection *> m_created;
    std::vector<std::unique_ptr<Client>> m_clients;
    QList<TcpConnection *> m_connections;
    QList<int> m_gone;
    int m_flushes = 0;
};

// The user made an administrator, everything else kept.
inline void makeAdmin(Engine *engine, qint64 userId)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    // The fifth argument is the administrator flag. The write goes through the engine, so it stays
    // unnoticed by watchers only when made from prepare.
    engine->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                                          user.status(), true, user.properties(),
                                          user.createdUtcMillis(), user.lastModifiedUtcMillis()));
}

} // namespace watcher_world

// Stands outside the namespace, next to the global type it prints, because GoogleTest looks for
// PrintTo in the namespace of the argument's type.
inline void PrintTo(const UserSessionInfo &info, std::ostream *out)
{
    *out << info.toString().toStdString();
}

inline void PrintTo(const UserIntercomSummary &summary, std::ostream *out)
{
    *out << summary.toString().toStdString();
}
