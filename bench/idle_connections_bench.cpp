// What an idle client connection costs the server process: the server runs
// as a child on a storage directory with a configured P-256 certificate;
// TLS clients from 127.0.0.2 to 127.0.0.9 connect, send one frame each and
// then stay silent (save the keep-alive the protocol asks for every 31.5 s).
// The figure is the growth of the child's resident set per connection.
#include <QDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "BenchCertificate.h"
#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "ChildServer.h"
#include "EngineImpl.h"
#include "RawTlsClients.h"
#include "ServerErrorEvent.h"
#include "serialization/DataFrame.h"

namespace {

using bench_support::millisSince;
using server_bench_support::freePort;
using server_bench_support::openDescriptors;
using server_bench_support::raiseDescriptorLimit;

constexpr int kWantedConnections = 100000;
// Descriptors the two processes need besides their connections.
constexpr int kReservedDescriptors = 300;
// The listener's accept queue holds 50: no more handshakes are started at
// once over all client threads, or connections would wait for SYN
// retransmissions.
constexpr int kMaxConnectsInFlight = 40;
constexpr int kWarmUpConnections = 200;
constexpr int kSourceAddresses = 8;
// What opening every connection may take before the run fails.
constexpr qint64 kOpeningTimeoutMillis = 900000;
constexpr double kMaxKibPerConnection = 40;

using Clock = std::chrono::steady_clock;

QString storageDir()
{
    return bench_support::benchFolder() + QStringLiteral("/idle_connections_bench");
}

QString databasePath()
{
    return server_bench_support::serverDatabasePath(storageDir());
}

// The configured certificate goes into the database before the server
// starts, as an administrator's setting would be there.
void prepareStorage()
{
    QDir(storageDir()).removeRecursively();
    QDir().mkpath(storageDir());
    Storage *cache = nullptr;
    auto engine = bench_support::engineOverCache(databasePath(), &cache);
    server_bench_support::configureBenchCertificate(engine.get());
    bench_support::finishPass(databasePath());
}

// Opens count connections on the loop, each sending the frame after its
// handshake, no more than maxInFlight at once; returns once all are idle or
// failed, or once stop is set.
void openIdle(RawTlsClients *clients, const QByteArray &frame, int count, int maxInFlight,
              const std::atomic<bool> *stop = nullptr)
{
    int opened = 0;
    while ((opened < count || clients->inFlight() > 0) && !(stop && *stop)) {
        while (clients->inFlight() < maxInFlight && opened < count) {
            clients->open(frame, false);
            ++opened;
        }
        clients->poll(10);
    }
}

// Serves the connections for the time: reads what the server sends and
// keeps each connection alive.
void serve(RawTlsClients *clients, qint64 millis)
{
    const auto start = Clock::now();
    while (millisSince(start) < millis) {
        clients->poll(10);
    }
}

// One client loop per source address, each opening its share of the
// connections and then serving them until the set ends. Each loop hands
// its counts over to the measuring thread after every round.
class IdleClientThreads
{
public:
    IdleClientThreads(quint16 port, const QByteArray &frame, int connections)
    {
        for (int i = 0; i < kSourceAddresses; ++i) {
            const int share = connections / kSourceAddresses + (i < connections % kSourceAddresses);
            m_threads.emplace_back([this, port, frame, share, i] {
                RawTlsClients clients(port, i, -1, frame);
                Counts &counts = m_counts[size_t(i)];
                const auto publish = [&] {
                    counts.idle = clients.ready();
                    counts.failed = clients.failed();
                    counts.closedByServer = clients.closedByServer();
                };
                openIdle(&clients, frame, share, kMaxConnectsInFlight / kSourceAddresses, &m_stop);
                publish();
                ++m_opened;
                while (!m_stop) {
                    serve(&clients, 100);
                    publish();
                }
                clients.closeAll();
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
    int idle() const { return sum(&Counts::idle); }
    int failed() const { return sum(&Counts::failed); }
    int closedByServer() const { return sum(&Counts::closedByServer); }

private:
    struct Counts
    {
        std::atomic<int> idle {0};
        std::atomic<int> failed {0};
        std::atomic<int> closedByServer {0};
    };

    int sum(std::atomic<int> Counts::*count) const
    {
        int total = 0;
        for (const Counts &counts : m_counts) {
            total += counts.*count;
        }
        return total;
    }

    std::array<Counts, kSourceAddresses> m_counts;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_opened {0};
    std::atomic<bool> m_stop {false};
};

qint64 settledRssKib(pid_t pid, int descriptors)
{
    return server_bench_support::settledRssKib(
        pid, [descriptors](int open) { return open >= descriptors; });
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
    server_bench_support::ChildServer server(serverProgram(), storageDir(), port, 30000);
    if (!server.isStarted()) {
        bench_support::failRun(state, "the server did not start");
        return;
    }
    const pid_t pid = server.pid();

    const QByteArray frame
        = DataFrame(client_server_protocol::ServerErrorEvent(QStringLiteral("idle")).toByteArray())
              .toByteArray();
    for (auto _ : state) {
        // Listening once a connection gets through; the first connections
        // also make what the server makes only once (socket threads, TLS
        // context), and are gone again before the baseline.
        {
            RawTlsClients warmUp(port, 0, -1, frame);
            const auto start = Clock::now();
            while (warmUp.ready() < kWarmUpConnections && millisSince(start) < 30000) {
                warmUp.closeAll();
                openIdle(&warmUp, frame, kWarmUpConnections, kMaxConnectsInFlight);
                if (warmUp.ready() < kWarmUpConnections) {
                    QThread::msleep(100);
                }
            }
            if (warmUp.ready() < kWarmUpConnections) {
                bench_support::failRun(state, "the server did not accept connections");
                break;
            }
            serve(&warmUp, 500);
        }
        const int baselineDescriptors = openDescriptors(pid);
        const qint64 before = settledRssKib(pid, 0);

        const auto opening = Clock::now();
        IdleClientThreads clients(port, frame, connections);
        while (!clients.isOpened() && millisSince(opening) < kOpeningTimeoutMillis) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!bench_support::checkThat("every connection opened within the time-out",
                                      clients.isOpened())) {
            bench_support::failRun(state, "the connections did not open in time");
            break;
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
        std::printf("server RSS %lld KiB -> %lld KiB over %d idle connections, %d failed, %d "
                    "closed by the server\n",
                    static_cast<long long>(before), static_cast<long long>(after), open,
                    clients.failed(), clients.closedByServer());
        // Memory is only meaningful over the connections asked for: a
        // server that closed some would look cheaper per connection.
        bench_support::checkThat("every connection held open",
                                 open == connections && clients.failed() == 0
                                     && clients.closedByServer() == 0);
        bench_support::checkAtMost("KiB per idle connection", double(after - before) / connections,
                                   kMaxKibPerConnection);
    }
    server.stop();
    QDir(storageDir()).removeRecursively();
}
BENCHMARK(BM_IdleConnections)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
