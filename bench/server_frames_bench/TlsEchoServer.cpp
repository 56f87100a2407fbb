#include "TlsEchoServer.h"

#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include "SslCertificate.h"
#include "TcpListener.h"
#include "serialization/DataFrame.h"

TlsEchoServer::TlsEchoServer(const SslCertificate &certificate)
    : m_listener(std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                               certificate.certificate(), certificate.privateKey()))
{
    for (int t = 0; t < kNumberOfThreads; ++t) {
        m_threads.push_back(std::make_unique<QThread>());
        m_threads.back()->start();
    }
    QObject::connect(m_listener.get(), &TcpListener::newConnection, m_listener.get(),
                     [this](QTcpSocket *socket) { onNewConnection(socket); });
}

TlsEchoServer::~TlsEchoServer()
{
    m_listener.reset();
    for (auto &thread : m_threads) {
        thread->quit();
        thread->wait();
    }
}

quint16 TlsEchoServer::port() const
{
    return m_listener->serverPort();
}

void TlsEchoServer::onNewConnection(QTcpSocket *socket)
{
    auto *sslSocket = qobject_cast<QSslSocket *>(socket);
    QThread *thread = m_threads.at(m_nextThread++ % kNumberOfThreads).get();
    // Moved once the handshake is over, as the core moves its sockets once
    // their first bytes are seen; and from the event loop, never from inside
    // the socket's own signal, whose caller still uses the socket after it.
    QObject::connect(sslSocket, &QSslSocket::encrypted, sslSocket, [sslSocket, thread] {
        QObject::disconnect(sslSocket, &QSslSocket::encrypted, nullptr, nullptr);
        QTimer::singleShot(0, sslSocket, [sslSocket, thread] {
            auto *connection = new TlsEchoConnection(sslSocket);
            connection->moveToThread(thread);
            QObject::connect(thread, &QThread::finished, connection, &QObject::deleteLater);
            QMetaObject::invokeMethod(connection, &TlsEchoConnection::start, Qt::QueuedConnection);
        });
    });
}

TlsEchoConnection::TlsEchoConnection(QSslSocket *socket)
    : m_socket(socket)
{
    m_socket->setParent(this);
}

void TlsEchoConnection::start()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QSslSocket::readyRead, this, &TlsEchoConnection::onReadyRead);
    onReadyRead();
}

void TlsEchoConnection::onReadyRead()
{
    m_buffer.append(m_socket->readAll());
    for (;;) {
        const DataFrame frame = DataFrame::readFrom(&m_buffer);
        if (frame.isNull()) {
            break;
        }
        m_socket->write(frame.toByteArray());
    }
}
