#include "RawTlsClients.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <memory>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoginResponse.h"
#include "NetworkMessage.h"
#include "serialization/DataFrame.h"

using client_server_protocol::LoginResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

// Well inside the server's 31.5 s of tolerated silence.
constexpr auto kKeepAliveInterval = std::chrono::seconds(20);

} // namespace

RawTlsClients::RawTlsClients(quint16 port, int sourceIndex, qint16 countedType,
                             const QByteArray &keepAliveFrame)
    : m_port(port)
    , m_sourceIndex(sourceIndex)
    , m_countedType(countedType)
    , m_keepAliveFrame(keepAliveFrame)
    , m_context(SSL_CTX_new(TLS_client_method()))
    , m_epoll(epoll_create1(0))
    , m_keepAliveInterval(kKeepAliveInterval)
{
    SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
    // OpenSSL's built-in group order, which clients of every platform also
    // lead with (an X25519 key share), rather than this machine's
    // system-wide TLS settings.
    SSL_CTX_set1_groups_list(m_context, "X25519:P-256:X448:P-521:P-384");
    SSL_CTX_set_mode(m_context, SSL_MODE_RELEASE_BUFFERS);
    SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_OFF);
}

RawTlsClients::~RawTlsClients()
{
    closeAll();
    ::close(m_epoll);
    SSL_CTX_free(m_context);
}

int RawTlsClients::open(const QByteArray &firstFrames, bool isLogin)
{
    const int index = int(m_connections.size());
    m_connections.push_back({});
    Connection &connection = m_connections.back();
    connection.index = index;
    connection.firstFrames = firstFrames;
    connection.isLogin = isLogin;
    ++m_inFlight;
    connection.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (connection.fd < 0) {
        finish(index, false);
        return index;
    }
    ++m_openConnections;
    // The port is chosen at connect time, per source and destination: each
    // source address then has its own range of ports.
    const int one = 1;
    setsockopt(connection.fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
    sockaddr_in source {};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + quint32(m_sourceIndex));
    sockaddr_in destination {};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    destination.sin_port = htons(m_port);
    if (::bind(connection.fd, reinterpret_cast<sockaddr *>(&source), sizeof source) != 0
        || (::connect(connection.fd, reinterpret_cast<sockaddr *>(&destination), sizeof destination)
                != 0
            && errno != EINPROGRESS)) {
        finish(index, false);
        return index;
    }
    connection.state = State::Connecting;
    epoll_event event {};
    event.events = EPOLLOUT;
    event.data.u32 = quint32(index);
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, connection.fd, &event);
    return index;
}

int RawTlsClients::poll(int timeoutMillis)
{
    epoll_event events[256];
    const int ready = qMax(0, epoll_wait(m_epoll, events, 256, timeoutMillis));
    for (int i = 0; i < ready; ++i) {
        const int index = int(events[i].data.u32);
        switch (m_connections[size_t(index)].state) {
        case State::Connecting:
            onConnected(index);
            break;
        case State::Handshaking:
            handshake(index);
            break;
        case State::AwaitingLogin:
        case State::Ready:
            readFrom(index);
            break;
        case State::Gone:
            break;
        }
    }
    keepAlive();
    return ready;
}

void RawTlsClients::close(int index)
{
    Connection &connection = m_connections[size_t(index)];
    if (connection.state == State::Ready) {
        --m_ready;
    } else if (connection.state != State::Gone) {
        --m_inFlight;
    }
    release(&connection);
}

void RawTlsClients::closeAll()
{
    for (int i = 0; i < int(m_connections.size()); ++i) {
        close(i);
    }
}

void RawTlsClients::onConnected(int index)
{
    Connection &connection = m_connections[size_t(index)];
    int error = 0;
    socklen_t length = sizeof error;
    getsockopt(connection.fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
        finish(index, false);
        return;
    }
    connection.ssl = SSL_new(m_context);
    SSL_set_fd(connection.ssl, connection.fd);
    SSL_set_connect_state(connection.ssl);
    connection.state = State::Handshaking;
    handshake(index);
}

void RawTlsClients::handshake(int index)
{
    Connection &connection = m_connections[size_t(index)];
    const int result = SSL_do_handshake(connection.ssl);
    if (result == 1) {
        if (!connection.firstFrames.isEmpty()
            && SSL_write(connection.ssl, connection.firstFrames.constData(),
                         int(connection.firstFrames.size()))
                <= 0) {
            finish(index, false);
            return;
        }
        connection.firstFrames = QByteArray();
        connection.lastSend = Clock::now();
        watch(index, EPOLLIN);
        if (connection.isLogin) {
            connection.state = State::AwaitingLogin;
        } else {
            finish(index, true);
        }
        return;
    }
    const int error = SSL_get_error(connection.ssl, result);
    if (error == SSL_ERROR_WANT_READ) {
        watch(index, EPOLLIN);
    } else if (error == SSL_ERROR_WANT_WRITE) {
        watch(index, EPOLLOUT);
    } else {
        finish(index, false);
    }
}

void RawTlsClients::readFrom(int index)
{
    Connection &connection = m_connections[size_t(index)];
    char buffer[16384];
    for (;;) {
        const int read = SSL_read(connection.ssl, buffer, int(sizeof buffer));
        if (read > 0) {
            connection.in.append(buffer, read);
            if (!takeFrames(&connection)) {
                finish(index, false);
                return;
            }
            if (connection.state == State::Gone) {
                return;
            }
            continue;
        }
        const int error = SSL_get_error(connection.ssl, read);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            return;
        }
        if (connection.state == State::AwaitingLogin) {
            finish(index, false);
            return;
        }
        ++m_closedByServer;
        close(index);
        return;
    }
}

bool RawTlsClients::takeFrames(Connection *connection)
{
    qsizetype offset = 0;
    const qsizetype size = connection->in.size();
    const char *data = connection->in.constData();
    while (size - offset >= DataFrame::kHeaderSize + 2) {
        const qint32 length = qFromLittleEndian<qint32>(data + offset + 8);
        if (length < 2 || length > DataFrame::kDefaultMaxDataLength) {
            return false;
        }
        if (size - offset < DataFrame::kHeaderSize + length) {
            break;
        }
        const char *frameData = data + offset + DataFrame::kHeaderSize;
        const qint16 type = qFromLittleEndian<qint16>(frameData);
        if (type == m_countedType) {
            ++m_countedFrames;
            if (m_counted && connection->state == State::Ready) {
                m_counted(connection->index);
            }
        }
        offset += DataFrame::kHeaderSize + length;
        if (connection->state == State::AwaitingLogin
            && type == qint16(NetworkMessageType::LoginResponse)) {
            const std::unique_ptr<NetworkMessage> message(
                NetworkMessage::createFromByteArray(QByteArray::fromRawData(frameData, length)));
            const auto *response = dynamic_cast<const LoginResponse *>(message.get());
            if (!response || response->status() != LoginResponseStatus::Success) {
                return false;
            }
            connection->in.remove(0, offset);
            finish(connection->index, true);
            // Whatever followed the answer is counted as well.
            return connection->state != State::Ready || takeFrames(connection);
        }
    }
    connection->in.remove(0, offset);
    return true;
}

bool RawTlsClients::send(int index, const QByteArray &bytes)
{
    Connection &connection = m_connections[size_t(index)];
    if (connection.state != State::Ready) {
        return false;
    }
    connection.lastSend = Clock::now();
    return SSL_write(connection.ssl, bytes.constData(), int(bytes.size())) == int(bytes.size());
}

void RawTlsClients::watch(int index, quint32 events)
{
    epoll_event event {};
    event.events = events;
    event.data.u32 = quint32(index);
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_connections[size_t(index)].fd, &event);
}

void RawTlsClients::finish(int index, bool isOk)
{
    Connection &connection = m_connections[size_t(index)];
    --m_inFlight;
    if (isOk) {
        ++m_ready;
        connection.state = State::Ready;
    } else {
        ++m_failed;
        release(&connection);
    }
    if (m_done) {
        // May close the connection.
        m_done(index, isOk);
    }
}

void RawTlsClients::keepAlive()
{
    const auto now = Clock::now();
    if (now - m_lastKeepAliveSweep < std::chrono::seconds(1)) {
        return;
    }
    m_lastKeepAliveSweep = now;
    for (Connection &connection : m_connections) {
        if (connection.state == State::Ready && now - connection.lastSend > m_keepAliveInterval) {
            SSL_write(connection.ssl, m_keepAliveFrame.constData(), int(m_keepAliveFrame.size()));
            connection.lastSend = now;
            ++m_keepAlivesSent;
        }
    }
}

void RawTlsClients::release(Connection *connection)
{
    if (connection->ssl) {
        SSL_free(connection->ssl);
        connection->ssl = nullptr;
    }
    if (connection->fd >= 0) {
        ::close(connection->fd);
        connection->fd = -1;
        --m_openConnections;
    }
    connection->in = QByteArray();
    connection->firstFrames = QByteArray();
    connection->state = State::Gone;
}
