#include "TcpSocketReceiver.h"

#include <QByteArrayList>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "TcpConnectionPool.h"
#include "prime/GreenTimer.h"

namespace {

const QByteArrayList &httpMethodNames()
{
    static const QByteArrayList kNames
        = {"GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return kNames;
}

// Carries the verdict across the receiver's destruction, so that none of the
// receiver's connections or timers are attached to the socket any more when
// its new owner starts reading.
class TcpSocketGuider : public QObject
{
public:
    TcpSocketGuider(std::unique_ptr<QTcpSocket> socket, bool isHttp,
                    TcpConnectionPool *connectionPool,
                    TcpSocketReceiver::HttpRequestHandler httpRequest)
        : m_socket(std::move(socket))
        , m_isHttp(isHttp)
        , m_connectionPool(connectionPool)
        , m_httpRequest(std::move(httpRequest))
    { }

    void onReceiverDestroyed()
    {
        QTimer::singleShot(0, this, [this] { guide(); });
    }

    void guide()
    {
        if (m_isHttp) {
            m_httpRequest(m_socket.release());
        } else if (m_connectionPool) {
            m_connectionPool->add(m_socket.release());
        }
        // Otherwise the pool ended while the socket was on its way, and the
        // socket ends with the guider.
        deleteLater();
    }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    bool m_isHttp;
    QPointer<TcpConnectionPool> m_connectionPool;
    TcpSocketReceiver::HttpRequestHandler m_httpRequest;
};

} // namespace

TcpSocketReceiver::TcpSocketReceiver(QTcpSocket *socket, TcpConnectionPool *connectionPool,
                                     HttpRequestHandler httpRequest)
    : m_socket(socket)
    , m_connectionPool(connectionPool)
    , m_httpRequest(std::move(httpRequest))
{
    auto *deadlineTimer = new GreenTimer(this);
    deadlineTimer->setInterval(kDeadlineMillis);
    deadlineTimer->setSingleShot(true);
    connect(deadlineTimer, &GreenTimer::timeout, this, [this, deadlineTimer] {
        deleteLater();
        deadlineTimer->deleteLater();
    });
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &TcpSocketReceiver::inspectFirstBytes);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &TcpSocketReceiver::deleteLater);

    // Bytes that arrived before readyRead was connected raise no signal.
    auto *pollTimer = new GreenTimer(this);
    pollTimer->setInterval(kPollMillis);
    pollTimer->setSingleShot(false);
    connect(pollTimer, &GreenTimer::timeout, this, &TcpSocketReceiver::inspectFirstBytes);

    deadlineTimer->start();
    pollTimer->start();
}

TcpSocketReceiver::~TcpSocketReceiver()
{
    // A socket still held ends here; its last signals must not reach a
    // receiver that is half gone.
    if (m_socket) {
        m_socket->disconnect(this);
    }
}

bool TcpSocketReceiver::isHttp(const QByteArray &firstBytes)
{
    for (const QByteArray &name : httpMethodNames()) {
        if (firstBytes.startsWith(name)) {
            return true;
        }
    }
    return false;
}

void TcpSocketReceiver::inspectFirstBytes()
{
    if (!m_socket) {
        return;
    }
    const QByteArray firstBytes = m_socket->peek(8);
    if (firstBytes.isEmpty()) {
        return;
    }
    const bool isHttpSocket = isHttp(firstBytes);
    // The receiver's connections to the socket end with the receiver; the
    // guider hands the socket on only after that.
    auto *guider
        = new TcpSocketGuider(std::move(m_socket), isHttpSocket, m_connectionPool, m_httpRequest);
    connect(this, &QObject::destroyed, guider, &TcpSocketGuider::onReceiverDestroyed);
    deleteLater();
}
