#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class QSslSocket;
class QTcpSocket;
class QThread;
class SslCertificate;
class TcpListener;

namespace server_bench_support {

// The reference servers' front: the same listener and socket class as the
// server core on 127.0.0.1, and threads the handshaken sockets go to, one
// thread after the other.
class TlsListenerThreads
{
public:
    static constexpr int kNumberOfThreads = 4;
    // Called on the listener's thread from its event loop once the socket's
    // handshake is over, with the index of the thread the socket is to
    // move to.
    using Adopt = std::function<void(QSslSocket *socket, int threadIndex)>;

    // With threadName, the threads are named so and wait on the server's
    // epoll dispatcher, as the server's socket threads do; without, they
    // keep Qt's.
    TlsListenerThreads(const SslCertificate &certificate, Adopt adopt,
                       const QString &threadName = QString());
    // Closes the listener first, then ends the threads.
    ~TlsListenerThreads();
    TlsListenerThreads(const TlsListenerThreads &) = delete;
    TlsListenerThreads &operator=(const TlsListenerThreads &) = delete;

    quint16 port() const;
    QThread *thread(int index) const { return m_threads.at(size_t(index)).get(); }

private:
    void onNewConnection(QTcpSocket *socket);

    Adopt m_adopt;
    std::unique_ptr<TcpListener> m_listener;
    std::vector<std::unique_ptr<QThread>> m_threads;
    int m_nextThread = 0;
};

} // namespace server_bench_support
