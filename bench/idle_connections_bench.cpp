// What an idle client connection costs the server process: the server runs
// as a child on a storage directory with a configured P-256 certificate;
// TLS clients from 127.0.0.2 to 127.0.0.9 connect, send one frame each and
// then stay silent (save the keep-alive the protocol asks for every 31.5 s).
// The figure is the growth of the child's resident set per connection.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchCertificate.h"
#include "BenchSupport.h"
#include "EngineImpl.h"
#include "ServerErrorEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "serialization/DataFrame.h"

namespace {

constexpr int kWantedConnections = 100000;
// Descriptors the two processes need besides their connections.
constexpr int kReservedDescriptors = 300;
// The listener's accept queue holds 50: no more handshakes are started at
// once over all client threads, or connections would wait for SYN
// retransmissions.
constexpr int kMaxConnectsInFlight = 40;
constexpr int kWarmUpConnections = 200;
constexpr int kSourceAddresses = 8;
// Well inside the server's 31.5 s of tolerated silence.
constexpr qint64 kKeepAliveMillis = 20000;

using Clock = std::chrono::steady_clock;

qint64 millisSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

QString storageDir()
{
    return bench_support::benchFolder() + QStringLiteral("/idle_connections_bench");
}

QString databasePath()
{
    return storageDir() + QStringLiteral("/quorix_server_database_v9.db");
}

// The configured certificate goes into the database before the server
// starts, as an administrator's setting would be there.
void prepareStorage()
{
    QDir(storageDir()).removeRecursively();
    QDir().mkpath(storageDir());
    Storage *cache = nullptr;
    auto engine = bench_support::engineOverCache(databasePath(), &cache);
    const server_bench_support::BenchCertificate &certificate
        = server_bench_support::benchCertificate();
    engine->serverPropertyEngine()->setServerSslOptions(
        ServerSslOptions(true, QString::fromUtf8(certificate.certificatePem),
                         QString::fromUtf8(certificate.keyPem), QString()));
    bench_support::finishPass(databasePath());
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

// The descriptor limit both processes run with; the child inherits it.
int raiseDescriptorLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur > rlim_t(1 << 30) ? (1 << 30) : int(limit.rlim_cur);
}

qint64 readStatusKib(pid_t pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

int openDescriptors(pid_t pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot).size());
}

// Raw OpenSSL clients from one source address on one epoll loop: a Qt
// socket per client would cost the bench process more than the server it
// measures.
class IdleClients
{
public:
    IdleClients(quint16 port, const QByteArray &frame, int sourceIndex, int maxInFlight)
        : m_port(port)
        , m_frame(frame)
        , m_sourceIndex(sourceIndex)
        , m_maxInFlight(maxInFlight)
        , m_context(SSL_CTX_new(TLS_client_method()))
        , m_epoll(epoll_create1(0))
    {
        SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
        // The key share the listener picks, so that no handshake takes a
        // retry round.
        SSL_CTX_set1_groups_list(m_context, "P-384:P-256:X25519");
        SSL_CTX_set_mode(m_context, SSL_MODE_RELEASE_BUFFERS);
        SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_OFF);
    }

    ~IdleClients()
    {
        closeAll();
        ::close(m_epoll);
        SSL_CTX_free(m_context);
    }

    // Opens count connections, each sending its frame after the handshake;
    // returns once all are idle or failed.
    void open(int count)
    {
        const int target = int(m_connections.size()) + count;
        while (int(m_connections.size()) < target || m_inFlight > 0) {
            while (m_inFlight < m_maxInFlight && int(m_connections.size()) < target) {
                start();
            }
            poll(10);
        }
    }

    // Serves the connections for the time: reads what the server sends and
    // keeps each connection alive.
    void serve(qint64 millis)
    {
        const auto start = Clock::now();
        while (millisSince(start) < millis) {
            poll(10);
        }
    }

    void closeAll()
    {
        for (Connection &connection : m_connections) {
            release(&connection);
        }
        m_connections.clear();
        m_idle = 0;
        m_inFlight = 0;
    }

    int idle() const { return m_idle; }
    int failed() const { return m_failed; }
    int closedByServer() const { return m_closedByServer; }

private:
    enum class State { Connecting, Handshaking, Idle, Gone };

    struct Connection
    {
        int fd = -1;
        SSL *ssl = nullptr;
        State state = State::Gone;
        Clock::time_point lastSend;
    };

    void start()
    {
        const int index = int(m_connections.size());
        m_connections.push_back({});
        Connection &connection = m_connections.back();
        connection.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connection.fd < 0) {
            fail(&connection);
            return;
        }
        // The port is chosen at connect time, per source and destination:
        // each source address then has its own range of ports.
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
            || (::connect(connection.fd, reinterpret_cast<sockaddr *>(&destination),
                          sizeof destination)
                    != 0
                && errno != EINPROGRESS)) {
            fail(&connection);
            return;
        }
        connection.state = State::Connecting;
        ++m_inFlight;
        epoll_event event {};
        event.events = EPOLLOUT;
        event.data.u32 = quint32(index);
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, connection.fd, &event);
    }

    void poll(int timeoutMillis)
    {
        epoll_event events[256];
        const int ready = epoll_wait(m_epoll, events, 256, timeoutMillis);
        for (int i = 0; i < ready; ++i) {
            Connection &connection = m_connections[events[i].data.u32];
            switch (connection.state) {
            case State::Connecting:
                onConnected(&connection, events[i].data.u32);
                break;
            case State::Handshaking:
                handshake(&connection, events[i].data.u32);
                break;
            case State::Idle:
                drain(&connection);
                break;
            case State::Gone:
                break;
            }
        }
        keepAlive();
    }

    void onConnected(Connection *connection, quint32 index)
    {
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(connection->fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            --m_inFlight;
            fail(connection);
            return;
        }
        connection->ssl = SSL_new(m_context);
        SSL_set_fd(connection->ssl, connection->fd);
        SSL_set_connect_state(connection->ssl);
        connection->state = State::Handshaking;
        handshake(connection, index);
    }

    void handshake(Connection *connection, quint32 index)
    {
        const int result = SSL_do_handshake(connection->ssl);
        if (result == 1) {
            --m_inFlight;
            if (SSL_write(connection->ssl, m_frame.constData(), int(m_frame.size())) <= 0) {
                fail(connection);
                return;
            }
            connection->state = State::Idle;
            connection->lastSend = Clock::now();
            ++m_idle;
            watch(connection, index, EPOLLIN);
            return;
        }
        const int error = SSL_get_error(connection->ssl, result);
        if (error == SSL_ERROR_WANT_READ) {
            watch(connection, index, EPOLLIN);
        } else if (error == SSL_ERROR_WANT_WRITE) {
            watch(connection, index, EPOLLOUT);
        } else {
            --m_inFlight;
            fail(connection);
        }
    }

    void watch(Connection *connection, quint32 index, quint32 events)
    {
        epoll_event event {};
        event.events = events;
        event.data.u32 = index;
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, connection->fd, &event);
    }

    // Session tickets and whatever the server answers; an end of stream is
    // a connection the server closed.
    void drain(Connection *connection)
    {
        char buffer[4096];
        for (;;) {
            const int read = SSL_read(connection->ssl, buffer, int(sizeof buffer));
            if (read > 0) {
                continue;
            }
            const int error = SSL_get_error(connection->ssl, read);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                return;
            }
            ++m_closedByServer;
            --m_idle;
            release(connection);
            return;
        }
    }

    void keepAlive()
    {
        const auto now = Clock::now();
        if (now - m_lastKeepAliveSweep < std::chrono::seconds(1)) {
            return;
        }
        m_lastKeepAliveSweep = now;
        for (Connection &connection : m_connections) {
            if (connection.state == State::Idle
                && now - connection.lastSend > std::chrono::milliseconds(kKeepAliveMillis)) {
                SSL_write(connection.ssl, m_frame.constData(), int(m_frame.size()));
                connection.lastSend = now;
            }
        }
    }

    void fail(Connection *connection)
    {
        ++m_failed;
        release(connection);
    }

    void release(Connection *connection)
    {
        if (connection->ssl) {
            SSL_free(connection->ssl);
            connection->ssl = nullptr;
        }
        if (connection->fd >= 0) {
            ::close(connection->fd);
            connection->fd = -1;
        }
        connection->state = State::Gone;
    }

    quint16 m_port;
    QByteArray m_frame;
    int m_sourceIndex;
    int m_maxInFlight;
    SSL_CTX *m_context;
    int m_epoll;
    std::vector<Connection> m_connections;
    int m_inFlight = 0;
    std::atomic<int> m_idle {0};
    std::atomic<int> m_failed {0};
    std::atomic<int> m_closedByServer {0};
    Clock::time_point m_lastKeepAliveSweep = Clock::now();
};

// One client loop per source address, each opening its share of the
// connections and then serving them until the set ends.
class IdleClientThreads
{
public:
    IdleClientThreads(quint16 port, const QByteArray &frame, int connections)
    {
        for (int i = 0; i < kSourceAddresses; ++i) {
            const int share = connections / kSourceAddresses + (i < connections % kSourceAddresses);
            m_clients.push_back(std::make_unique<IdleClients>(
                port, frame, i, kMaxConnectsInFlight / kSourceAddresses));
            IdleClients *clients = m_clients.back().get();
            m_threads.emplace_back([this, clients, share] {
                clients->open(share);
                ++m_opened;
                while (!m_stop) {
                    clients->serve(100);
                }
                clients->closeAll();
            });
        }
    }

    ~IdleClientThreads()
    {
        m_stop = true;
        for (std::thread &thread : m_threads) {
            thread.join();
        }
    }

    bool isOpened() const { return m_opened == kSourceAddresses; }
    int idle() const { return sum(&IdleClients::idle); }
    int failed() const { return sum(&IdleClients::failed); }
    int closedByServer() const { return sum(&IdleClients::closedByServer); }

private:
    int sum(int (IdleClients::*count)() const) const
    {
        int total = 0;
        for (const auto &clients : m_clients) {
            total += (clients.get()->*count)();
        }
        return total;
    }

    std::vector<std::unique_ptr<IdleClients>> m_clients;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_opened {0};
    std::atomic<bool> m_stop {false};
};

// Waits until the child's resident set stops growing: two readings a
// second apart within 0.5 %, after its descriptors reached the count.
qint64 settledRssKib(pid_t pid, int descriptors)
{
    const auto start = Clock::now();
    while (openDescriptors(pid) < descriptors && millisSince(start) < 60000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    qint64 previous = readStatusKib(pid, "VmRSS");
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const qint64 current = readStatusKib(pid, "VmRSS");
        if (qAbs(current - previous) * 200 <= previous || millisSince(start) > 60000) {
            return current;
        }
        previous = current;
    }
}

QString serverProgram()
{
    return QStringLiteral(QUORIX_SERVER_EXECUTABLE);
}

void BM_IdleConnections(benchmark::State &state)
{
    const int limit = raiseDescriptorLimit();
    const int connections = qMin(kWantedConnections, limit - kReservedDescriptors);
    if (connections < kWantedConnections) {
        std::printf("Note: the descriptor limit is %d (ulimit -Hn) and cannot be raised here: "
                    "%d connections instead of %d.\n",
                    limit, connections, kWantedConnections);
    }

    prepareStorage();
    const quint16 port = freePort();
    QProcess server;
    server.setStandardOutputFile(storageDir() + QStringLiteral("/server.log"));
    server.setStandardErrorFile(storageDir() + QStringLiteral("/server.log"), QIODevice::Append);
    server.start(serverProgram(),
                 {QStringLiteral("--storage-dir"), storageDir(), QStringLiteral("--listen"),
                  QStringLiteral("127.0.0.1:%1").arg(port)});
    if (!server.waitForStarted(10000)) {
        state.SkipWithError("the server did not start");
        return;
    }
    const pid_t pid = pid_t(server.processId());

    const QByteArray frame
        = DataFrame(client_server_protocol::ServerErrorEvent(QStringLiteral("idle")).toByteArray())
              .toByteArray();
    for (auto _ : state) {
        // Listening once a connection gets through; the first connections
        // also make what the server makes only once (socket threads, TLS
        // context), and are gone again before the baseline.
        {
            IdleClients warmUp(port, frame, 0, kMaxConnectsInFlight);
            const auto start = Clock::now();
            while (warmUp.idle() < kWarmUpConnections && millisSince(start) < 30000) {
                warmUp.closeAll();
                warmUp.open(kWarmUpConnections);
                if (warmUp.idle() < kWarmUpConnections) {
                    QThread::msleep(100);
                }
            }
            if (warmUp.idle() < kWarmUpConnections) {
                state.SkipWithError("the server did not accept connections");
                break;
            }
            warmUp.serve(500);
        }
        const int baselineDescriptors = openDescriptors(pid);
        const qint64 before = settledRssKib(pid, 0);

        const auto opening = Clock::now();
        IdleClientThreads clients(port, frame, connections);
        while (!clients.isOpened()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const double openSeconds = double(millisSince(opening)) / 1000;
        const qint64 after = settledRssKib(pid, baselineDescriptors + clients.idle());
        const int open = clients.idle();
        state.SetIterationTime(openSeconds);

        state.counters["connections"] = open;
        state.counters["failed"] = clients.failed();
        state.counters["closed_by_server"] = clients.closedByServer();
        state.counters["rss_before_mib"] = double(before) / 1024;
        state.counters["rss_after_mib"] = double(after) / 1024;
        state.counters["kib_per_connection"] = open > 0 ? double(after - before) / open : 0;
        state.counters["connections_per_s"] = open / openSeconds;
        std::printf("server RSS %lld KiB -> %lld KiB over %d idle connections: %.1f KiB per "
                    "connection (target <= 40)\n",
                    static_cast<long long>(before), static_cast<long long>(after), open,
                    open > 0 ? double(after - before) / open : 0.0);
    }
    server.terminate();
    if (!server.waitForFinished(30000)) {
        server.kill();
        server.waitForFinished(10000);
    }
    QDir(storageDir()).removeRecursively();
}
BENCHMARK(BM_IdleConnections)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
