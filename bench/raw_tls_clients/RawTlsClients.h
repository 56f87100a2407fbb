#pragma once

#include <QByteArray>

#include <chrono>
#include <deque>
#include <functional>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// Client-protocol connections of a benchmark on one epoll loop, made with
// OpenSSL directly: a Qt socket per client would cost the bench process
// more than the server it measures. Each connection binds to its source
// address on 127.0.0.0/8, completes its TLS handshake, sends its first
// frames and, when they log in, waits for the LoginResponse. After that it
// counts the frames of one message type it receives and, while it is kept,
// sends its keep-alive frame often enough for the server's ping watch.
class RawTlsClients
{
public:
    using Clock = std::chrono::steady_clock;
    // The connection's index and whether its login succeeded (or, without
    // a login, its handshake).
    using Done = std::function<void(int index, bool isOk)>;

    // sourceIndex 0 is 127.0.0.2, 7 is 127.0.0.9.
    RawTlsClients(quint16 port, int sourceIndex, qint16 countedType,
                  const QByteArray &keepAliveFrame);
    ~RawTlsClients();
    RawTlsClients(const RawTlsClients &) = delete;
    RawTlsClients &operator=(const RawTlsClients &) = delete;

    void setDoneCallback(Done done) { m_done = std::move(done); }
    // How long a kept connection stays silent before its keep-alive frame.
    void setKeepAliveInterval(std::chrono::milliseconds interval)
    {
        m_keepAliveInterval = interval;
    }
    // Called with the connection's index for every counted frame a ready
    // connection receives; it may send on any connection.
    void setCountedCallback(std::function<void(int index)> counted)
    {
        m_counted = std::move(counted);
    }
    // Writes the bytes on a ready connection; false when it is not ready or
    // the write failed.
    bool send(int index, const QByteArray &bytes);

    // Starts one connection; its index. With isLogin the first frames end in
    // a LoginRequest whose answer is awaited.
    int open(const QByteArray &firstFrames, bool isLogin);
    // Serves the loop once, waiting up to timeoutMillis for something to do;
    // how many connections had something.
    int poll(int timeoutMillis);
    void close(int index);
    void closeAll();

    // Connections between open and their handshake's or login's end.
    int inFlight() const { return m_inFlight; }
    int ready() const { return m_ready; }
    int failed() const { return m_failed; }
    int closedByServer() const { return m_closedByServer; }
    qint64 countedFrames() const { return m_countedFrames; }
    qint64 keepAlivesSent() const { return m_keepAlivesSent; }
    // Descriptors the loop holds: its own and its live connections'.
    int openConnections() const { return m_openConnections; }

private:
    enum class State { Connecting, Handshaking, AwaitingLogin, Ready, Gone };

    struct Connection
    {
        int index = 0;
        int fd = -1;
        SSL *ssl = nullptr;
        State state = State::Gone;
        QByteArray firstFrames;
        bool isLogin = false;
        QByteArray in;
        Clock::time_point lastSend;
    };

    void onConnected(int index);
    void handshake(int index);
    void readFrom(int index);
    // Cuts the frames of the connection's buffer; false when the login failed.
    bool takeFrames(Connection *connection);
    void watch(int index, quint32 events);
    void finish(int index, bool isOk);
    void keepAlive();
    void release(Connection *connection);

    quint16 m_port;
    int m_sourceIndex;
    qint16 m_countedType;
    QByteArray m_keepAliveFrame;
    SSL_CTX *m_context;
    int m_epoll;
    Done m_done;
    std::function<void(int index)> m_counted;
    // A deque: a callback may open connections while one is being served.
    std::deque<Connection> m_connections;
    int m_inFlight = 0;
    int m_ready = 0;
    int m_failed = 0;
    int m_closedByServer = 0;
    int m_openConnections = 0;
    qint64 m_countedFrames = 0;
    qint64 m_keepAlivesSent = 0;
    std::chrono::milliseconds m_keepAliveInterval;
    Clock::time_point m_lastKeepAliveSweep = Clock::now();
};
