#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "WaitUntil.h"

namespace session_test {

inline qint64 nowMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Serves the event loop until the wall clock has passed the moment.
inline bool waitPast(qint64 utcMillis)
{
    return waitUntil([utcMillis] { return nowMillis() > utcMillis; });
}

// Lets every zero-delay timer posted so far run.
inline bool runPendingZeroTimers()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    return waitUntil([&ran] { return ran; });
}

// Real clients on loopback whose accepted sockets become pool connections,
// bound to sessions as a login would bind them.
class Connections
{
public:
    Connections()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(nullptr);
                m_pool.add(socket);
            }
        });
        QObject::connect(&m_pool, &TcpConnectionPool::connectionCreated,
                         [this](TcpConnection *connection) { m_created.append(connection); });
        QObject::connect(&m_pool, &TcpConnectionPool::connectionIsAboutToBeDestroyed,
                         [this](TcpConnection *connection) { m_destroyed.append(connection); });
    }

    TcpConnectionPool *pool() { return &m_pool; }

    // The client's index; its connection is bound when a session id is given.
    int connect(const QByteArray &userSessionId = QByteArray())
    {
        const qsizetype expected = m_created.size() + 1;
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        EXPECT_TRUE(waitUntil([&] { return m_created.size() == expected; }));
        TcpConnection *connection = m_created.last();
        if (!userSessionId.isEmpty()) {
            connection->setUserSessionId(userSessionId);
        }
        m_clients.push_back(std::move(client));
        m_connectionByClient.append(connection);
        return int(m_clients.size()) - 1;
    }

    TcpConnection *connection(int client) const { return m_connectionByClient.at(client); }
    QTcpSocket *client(int client) const { return m_clients.at(client).get(); }
    bool isDestroyed(int client) const
    {
        return m_destroyed.contains(m_connectionByClient.at(client));
    }

    // Returns once the server side has let the connection go.
    void disconnect(int client)
    {
        m_clients.at(client)->disconnectFromHost();
        EXPECT_TRUE(waitUntil([&] { return isDestroyed(client); }));
    }

private:
    QTcpServer m_server;
    TcpConnectionPool m_pool {nullptr};
    QList<TcpConnection *> m_created;
    QList<TcpConnection *> m_destroyed;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
    QList<TcpConnection *> m_connectionByClient;
};

} // namespace session_test
