#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <ostream>
#include <vector>

#include "ClientType.h"
#include "EngineTestSupport.h"
#include "NetworkMessage.h"
#include "TlsTestSupport.h"

class QuorixServer;
class TcpConnection;
class UserSession;

#include "UserIntercomSummary.h"

inline void PrintTo(const UserIntercomSummary &summary, std::ostream *out)
{
    *out << summary.toString().toStdString();
}

namespace server_world {

// Besides the seeded organisation: an administrator in no room.
constexpr qint64 kErin = 5;

// A TLS client of the in-process server that keeps every message it
// received, decoded.
class WorldClient
{
public:
    explicit WorldClient(quint16 port);

    bool isConnected() const;
    TcpConnection *connection() const { return m_connection; }
    void setConnection(TcpConnection *connection) { m_connection = connection; }
    void send(const client_server_protocol::NetworkMessage &message);
    void disconnectFromHost();

    const std::vector<std::shared_ptr<client_server_protocol::NetworkMessage>> &received() const
    {
        return m_received;
    }
    // Received messages of one class, in order of arrival.
    template<typename Message>
    QList<Message> receivedOf() const
    {
        QList<Message> result;
        for (const auto &message : m_received) {
            if (message->type() == Message::kType) {
                result.append(static_cast<const Message &>(*message));
            }
        }
        return result;
    }
    int markers() const;
    void clear() { m_received.clear(); }

private:
    void onReadyRead();

    server_core_test::TlsClient m_client;
    TcpConnection *m_connection = nullptr;
    QByteArray m_buffer;
    std::vector<std::shared_ptr<client_server_protocol::NetworkMessage>> m_received;
};

// The server core in process on the seeded organisation, listening on
// 127.0.0.1; clients log in by being bound to sessions directly, as the
// login would bind them.
class ServerWorld
{
public:
    ServerWorld();
    ~ServerWorld();

    QuorixServer *server() const { return m_server.get(); }
    engine_test::EngineFixture &fixture() { return m_fixture; }

    UserSession *createSession(qint64 userId, ClientType clientType = ClientType::Windows,
                               const QString &clientDeviceToken = QString());
    // A connection that finished its handshake, bound to the session.
    WorldClient *connect(UserSession *session);
    // A connection that finished its handshake but belongs to no session.
    WorldClient *connectUnbound();

    // True once the server has let the client's connection go.
    bool disconnect(WorldClient *client);

    // Returns once everything the server posted or sent so far has reached
    // every connected client.
    bool settle();
    void clearReceived();
    const std::vector<std::unique_ptr<WorldClient>> &clients() const { return m_clients; }

private:
    WorldClient *connectClient();

    engine_test::EngineFixture m_fixture;
    std::unique_ptr<QuorixServer> m_server;
    std::vector<std::unique_ptr<WorldClient>> m_clients;
    QList<TcpConnection *> m_created;
    QSet<TcpConnection *> m_live;
    int m_sessionCount = 0;
};

} // namespace server_world
