#pragma once

#include <QObject>
#include <functional>
#include <memory>

class GreenTimer;
class QTcpSocket;
class TcpConnectionPool;

// Holds a freshly accepted socket until its first bytes tell which protocol
// the client speaks, then hands it on untouched: HTTP sockets to the web API,
// everything else to the connection pool. The receiver reads nothing, so the
// new owner sees the stream from its first byte. It deletes itself, and the
// socket with it when nothing arrived within the deadline or the client left.
class TcpSocketReceiver : public QObject
{
public:
    using HttpRequestHandler = std::function<void(QTcpSocket *socket)>;

    static constexpr int kDeadlineMillis = 10000;
    static constexpr int kPollMillis = 1000;

    // Takes the socket, which must have no parent. httpRequest is given
    // the sockets that speak HTTP and takes them over.
    TcpSocketReceiver(QTcpSocket *socket, TcpConnectionPool *connectionPool,
                      HttpRequestHandler httpRequest);
    ~TcpSocketReceiver() override;

    void inspectFirstBytes();

    // True when the bytes begin with one of the HTTP method names.
    static bool isHttp(const QByteArray &firstBytes);

private:
    // Null once the socket is on its way to its new owner.
    std::unique_ptr<QTcpSocket> m_socket;
    TcpConnectionPool *m_connectionPool;
    HttpRequestHandler m_httpRequest;
};
