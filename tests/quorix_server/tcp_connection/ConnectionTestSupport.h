#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslSocket>
#include <QStringList>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "NetworkMessage.h"
#include "ServerErrorEvent.h"
#include "SslCertificate.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "WaitUntil.h"
#include "impl/TcpSocketWorkerThread.h"
#include "serialization/DataFrame.h"

namespace connection_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::ServerErrorEvent;

// One self-signed certificate for the whole run: its 4096-bit key takes a
// while to make.
inline const SslCertificate &certificate()
{
    static const SslCertificate kCertificate = createSelfSignedSslCertificate(nullptr);
    return kCertificate;
}

inline QByteArray frameOf(const NetworkMessage &message)
{
    return DataFrame(message.toByteArray()).toByteArray();
}

inline QByteArray frameOf(const QString &explanation)
{
    return frameOf(ServerErrorEvent(explanation));
}

// What the server received on one connection, in order.
struct Received
{
    TcpConnection *connection = nullptr;
    QString explanation;
};

// A listener on 127.0.0.1 feeding a pool, and a receiver of the pool's
// messages that answers every one with "re:" and its text on the same
// connection.
class Server
{
public:
    // Without feedsPool the accepted sockets wait in held() until the test
    // hands them over itself.
    explicit Server(bool useTls, bool feedsPool = true)
    {
        const SslCertificate cert = useTls ? certificate() : SslCertificate();
        m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                                   cert.certificate(), cert.privateKey());
        m_pool = std::make_unique<TcpConnectionPool>(nullptr);
        QObject::connect(m_listener.get(), &TcpListener::newConnection, m_pool.get(),
                         [this, feedsPool](QTcpSocket *socket) {
                             if (feedsPool) {
                                 m_pool->add(socket);
                             } else {
                                 m_held.append(socket);
                             }
                         });
        QObject::connect(
            m_pool.get(), &TcpConnectionPool::connectionCreated, m_pool.get(),
            [this](TcpConnection *connection) {
                if (m_bindsSessions) {
                    // As a login would: the connection may send
                    // frames of the full size.
                    connection->setUserSessionId(
                        QByteArray::number(m_created.size() + 1).rightJustified(16, '0'));
                }
                m_created.append(connection);
                m_lifetimeMillis.remove(connection);
                m_age[connection].start();
            });
        QObject::connect(m_pool.get(), &TcpConnectionPool::connectionIsAboutToBeDestroyed,
                         m_pool.get(), [this](TcpConnection *connection) {
                             m_lifetimeMillis.insert(connection, m_age[connection].elapsed());
                         });
        QObject::connect(m_pool.get(), &TcpConnectionPool::networkMessage, m_pool.get(),
                         [this](const NetworkMessage &message, TcpConnection *connection) {
                             const auto *event = dynamic_cast<const ServerErrorEvent *>(&message);
                             const QString text = event ? event->explanation() : message.toString();
                             m_received.append({connection, text});
                             if (m_isAnswering) {
                                 connection->sendToClient(
                                     ServerErrorEvent(QStringLiteral("re:") + text.left(32)));
                             }
                         });
    }

    ~Server()
    {
        // Connections first, while the listener's sockets are still known.
        m_pool.reset();
        m_listener.reset();
        // What the connections handed to the socket threads (sends still
        // waiting, the workers' deletion) has run before the next test: its
        // lines must not reach that test's log capture.
        for (tcp_connection_impl::TcpSocketWorkerThread *thread :
             tcp_connection_impl::TcpSocketWorkerThread::threads()) {
            QMetaObject::invokeMethod(
                thread->context(), [] {}, Qt::BlockingQueuedConnection);
        }
    }

    quint16 port() const { return m_listener->serverPort(); }
    TcpConnectionPool *pool() const { return m_pool.get(); }
    const QList<TcpConnection *> &created() const { return m_created; }
    const QList<QTcpSocket *> &held() const { return m_held; }
    const QList<Received> &received() const { return m_received; }
    void setAnswering(bool isAnswering) { m_isAnswering = isAnswering; }
    // Every connection made from now on is bound to a session of its own.
    void setBindingSessions(bool bindsSessions) { m_bindsSessions = bindsSessions; }
    bool isDestroyed(TcpConnection *connection) const
    {
        return m_lifetimeMillis.contains(connection);
    }
    // From its creation to the start of its destructor.
    qint64 lifetimeMillis(TcpConnection *connection) const
    {
        return m_lifetimeMillis.value(connection, -1);
    }

    QStringList receivedOn(TcpConnection *connection) const
    {
        QStringList texts;
        for (const Received &r : m_received) {
            if (r.connection == connection) {
                texts.append(r.explanation);
            }
        }
        return texts;
    }

private:
    std::unique_ptr<TcpListener> m_listener;
    std::unique_ptr<TcpConnectionPool> m_pool;
    QList<TcpConnection *> m_created;
    QList<QTcpSocket *> m_held;
    QHash<TcpConnection *, QElapsedTimer> m_age;
    QHash<TcpConnection *, qint64> m_lifetimeMillis;
    QList<Received> m_received;
    bool m_isAnswering = true;
    bool m_bindsSessions = false;
};

// A client on the main thread that cuts the frames the server sends.
class Client
{
public:
    explicit Client(bool useTls)
        : m_socket(useTls ? new QSslSocket() : new QTcpSocket())
        , m_useTls(useTls)
    {
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead, m_socket.get(), [this] {
            if (!m_isReading) {
                return;
            }
            m_buffer.append(m_socket->readAll());
            for (;;) {
                const DataFrame frame = DataFrame::readFrom(&m_buffer);
                if (frame.isNull()) {
                    break;
                }
                std::unique_ptr<NetworkMessage> message(
                    NetworkMessage::createFromByteArray(frame.data()));
                const auto *event = dynamic_cast<const ServerErrorEvent *>(message.get());
                m_answers.append(event ? event->explanation() : QStringLiteral("?"));
            }
        });
        QObject::connect(m_socket.get(), &QTcpSocket::disconnected, m_socket.get(),
                         [this] { m_isDisconnected = true; });
    }

    bool connectTo(quint16 port)
    {
        if (m_useTls) {
            auto *ssl = static_cast<QSslSocket *>(m_socket.get());
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
            return waitUntil([ssl] { return ssl->isEncrypted(); });
        }
        m_socket->connectToHost(QStringLiteral("127.0.0.1"), port);
        return waitUntil([this] { return m_socket->state() == QAbstractSocket::ConnectedState; });
    }

    void send(const QByteArray &bytes)
    {
        m_socket->write(bytes);
        m_socket->flush();
    }

    // Stops taking bytes off the socket: the kernel's buffers fill and the
    // server's sends pile up behind them.
    void stopReading()
    {
        m_isReading = false;
        m_socket->setReadBufferSize(16 * 1024);
    }

    QTcpSocket *socket() const { return m_socket.get(); }
    const QStringList &answers() const { return m_answers; }
    bool isDisconnected() const { return m_isDisconnected; }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    bool m_useTls;
    bool m_isReading = true;
    bool m_isDisconnected = false;
    QByteArray m_buffer;
    QStringList m_answers;
};

// TLS clients connected to the server, each with its connection made.
inline std::vector<std::unique_ptr<Client>> connectedClients(Server &server, int count)
{
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<Client>(true));
        if (!clients.back()->connectTo(server.port())) {
            ADD_FAILURE() << "client " << i << " did not connect";
            return {};
        }
    }
    if (!waitUntil([&] { return server.created().size() == count; })) {
        ADD_FAILURE() << "the server made " << server.created().size() << " of " << count
                      << " connections";
        return {};
    }
    return clients;
}

} // namespace connection_test
