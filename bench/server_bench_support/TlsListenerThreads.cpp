#include "TlsListenerThreads.h"

#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <memory>

#include "EpollEventDispatcher.h"
#include "SslCertificate.h"
#include "TcpListener.h"

namespace server_bench_support {

TlsListenerThreads::TlsListenerThreads(const SslCertificate &certificate, Adopt adopt,
                                       const QString &threadName)
    : m_adopt(std::move(adopt))
    , m_listener(std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                               certificate.certificate(), certificate.privateKey()))
{
    for (int t = 0; t < kNumberOfThreads; ++t) {
        m_threads.push_back(std::make_unique<QThread>());
        if (!threadName.isEmpty()) {
            m_threads.back()->setObjectName(threadName);
            auto dispatcher = std::make_unique<EpollEventDispatcher>();
            if (dispatcher->isValid()) {
                m_threads.back()->setEventDispatcher(dispatcher.release());
            }
        }
        m_threads.back()->start();
    }
    QObject::connect(m_listener.get(), &TcpListener::newConnection, m_listener.get(),
                     [this](QTcpSocket *socket) { onNewConnection(socket); });
}

TlsListenerThreads::~TlsListenerThreads()
{
    m_listener.reset();
    for (auto &thread : m_threads) {
        thread->quit();
        thread->wait();
    }
}

quint16 TlsListenerThreads::port() const
{
    return m_listener->serverPort();
}

void TlsListenerThreads::onNewConnection(QTcpSocket *socket)
{
    auto *sslSocket = qobject_cast<QSslSocket *>(socket);
    const int threadIndex = m_nextThread++ % kNumberOfThreads;
    // Moved once the handshake is over, as the core moves its sockets once
    // their first bytes are seen; and from the event loop, never from inside
    // the socket's own signal, whose caller still uses the socket after it.
    QObject::connect(sslSocket, &QSslSocket::encrypted, sslSocket, [this, sslSocket, threadIndex] {
        QObject::disconnect(sslSocket, &QSslSocket::encrypted, nullptr, nullptr);
        QTimer::singleShot(0, sslSocket,
                           [this, sslSocket, threadIndex] { m_adopt(sslSocket, threadIndex); });
    });
}

} // namespace server_bench_support
