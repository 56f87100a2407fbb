// What a logged-in, idle session costs the server, and whether logging in
// slows down as sessions and users pile up: 100,000 users are written
// through the engine beforehand; the server executable runs as a child on
// that storage with a configured P-256 certificate; clients from 127.0.0.2
// to 127.0.0.9 log each user in once and then leave the session idle.
//
// The process may hold at most its descriptor limit of connections, and a
// desktop session ends with its last connection. Two ways round that:
// - windows_keep_last: Windows clients, the newest connections kept up to
//   what the limit allows, older ones closed (their sessions end);
// - android_closed: Android clients with a device token, each connection
//   closed after its login; the session stays, reachable by push.
// The figures: the growth of the child's resident set per session held,
// and the rate of the last 10,000 logins against the first 10,000.
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "BenchCertificate.h"
#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "ChildServer.h"
#include "ClientType.h"
#include "EngineImpl.h"
#include "HandshakeRequest.h"
#include "LoginRequest.h"
#include "PingRequest.h"
#include "RawTlsClients.h"
#include "User.h"
#include "UserEngine.h"
#include "prime/HostPort.h"
#include "serialization/DataFrame.h"

using client_server_protocol::HandshakeRequest;
using client_server_protocol::LoginRequest;
using client_server_protocol::PingRequest;

namespace {

using bench_support::millisSince;
using server_bench_support::freePort;
using server_bench_support::openDescriptors;
using server_bench_support::raiseDescriptorLimit;

using Clock = std::chrono::steady_clock;

constexpr int kUsers = 100000;
constexpr int kWarmUpUsers = 200;
constexpr int kRateWindow = 10000;
constexpr int kSourceAddresses = 8;
// Logins in flight per source address: the listener's accept queue holds
// 50 over all of them.
constexpr int kLoginsInFlightPerSource = 5;
// Descriptors the two processes need besides their connections.
constexpr int kReservedDescriptors = 1000;

enum Mode { kWindowsKeepLast = 0, kAndroidClosed = 1 };

QString benchDir()
{
    return bench_support::benchFolder() + QStringLiteral("/idle_sessions_bench");
}

QString preparedDatabasePath()
{
    return benchDir() + QStringLiteral("/prepared.db");
}

QString storageDir()
{
    return benchDir() + QStringLiteral("/storage");
}

QString userName(int number)
{
    return QStringLiteral("idle%1").arg(number, 6, 10, QLatin1Char('0'));
}

QString password()
{
    return QStringLiteral("idle-password");
}

// The users (one of them an administrator, as every organisation has) and
// the configured certificate, written once per run of the program.
void prepareDatabase()
{
    static bool isPrepared = false;
    if (isPrepared) {
        return;
    }
    QDir(benchDir()).removeRecursively();
    QDir().mkpath(benchDir());
    Storage *cache = nullptr;
    auto engine = bench_support::engineOverCache(preparedDatabasePath(), &cache);
    server_bench_support::configureBenchCertificate(engine.get());
    const QString hash = User::passwordHash(password());
    UserEngine *users = engine->userEngine();
    for (int i = 0; i < kUsers + kWarmUpUsers; ++i) {
        users->createUser(User(users->nextUserId(), userName(i), hash, UserStatus::Active, i == 0,
                               UserProperties(), 1000, 1000));
    }
    bench_support::finishPass(preparedDatabasePath());
    engine.reset();
    isPrepared = true;
}

qint64 settledRssKib(pid_t pid, int descriptors)
{
    return server_bench_support::settledRssKib(
        pid, [descriptors](int open) { return qAbs(open - descriptors) <= 20; });
}

QByteArray frame(const client_server_protocol::NetworkMessage &message)
{
    return DataFrame(message.toByteArray()).toByteArray();
}

QByteArray loginFrames(int user, Mode mode)
{
    const bool isAndroid = mode == kAndroidClosed;
    return frame(HandshakeRequest(1, 21, HostPort()))
        + frame(LoginRequest(
            2, userName(user), password(), isAndroid ? ClientType::Android : ClientType::Windows,
            isAndroid ? QStringLiteral("device-token-%1").arg(user) : QString(), false));
}

// When each login of the measured set was answered, in the order of the
// answers over all client threads.
class LoginTimeline
{
public:
    explicit LoginTimeline(int logins)
        : m_times(size_t(logins))
    { }

    void record()
    {
        const int n = m_next++;
        if (n < int(m_times.size())) {
            m_times[size_t(n)] = Clock::now();
        }
    }
    int recorded() const { return std::min(int(m_next), int(m_times.size())); }
    Clock::time_point at(int n) const { return m_times[size_t(n)]; }

private:
    std::vector<Clock::time_point> m_times;
    std::atomic<int> m_next {0};
};

// One client loop per source address: logs its users in one after the
// other (a few at a time), keeps or closes each connection as the mode
// says, then serves what it kept until the set ends.
class LoginThreads
{
public:
    LoginThreads(quint16 port, Mode mode, int firstUser, int users, int maxHeld,
                 LoginTimeline *timeline)
    {
        for (int s = 0; s < kSourceAddresses; ++s) {
            m_threads.emplace_back([=, this] {
                run(port, mode, s, firstUser, users, maxHeld / kSourceAddresses, timeline);
            });
        }
    }

    ~LoginThreads()
    {
        m_stop = true;
        for (std::thread &thread : m_threads) {
            thread.join();
        }
    }

    bool isDone() const { return m_done == kSourceAddresses; }
    int loggedIn() const { return m_loggedIn; }
    int failed() const { return m_failed; }
    int held() const { return m_held; }
    int closedByServer() const { return m_closedByServer; }

private:
    void run(quint16 port, Mode mode, int source, int firstUser, int users, int maxHeld,
             LoginTimeline *timeline)
    {
        RawTlsClients clients(port, source, -1, frame(PingRequest(3, 0, 0)));
        std::deque<int> held;
        clients.setDoneCallback([&](int index, bool isOk) {
            if (!isOk) {
                ++m_failed;
                return;
            }
            ++m_loggedIn;
            if (timeline) {
                timeline->record();
            }
            if (mode == kAndroidClosed) {
                clients.close(index);
                return;
            }
            held.push_back(index);
            if (int(held.size()) > maxHeld) {
                clients.close(held.front());
                held.pop_front();
            }
        });
        int next = source;
        while (next < users || clients.inFlight() > 0) {
            while (next < users && clients.inFlight() < kLoginsInFlightPerSource) {
                clients.open(loginFrames(firstUser + next, mode), true);
                next += kSourceAddresses;
            }
            clients.poll(5);
        }
        m_held += clients.ready();
        ++m_done;
        while (!m_stop) {
            clients.poll(100);
        }
        m_closedByServer += clients.closedByServer();
        clients.closeAll();
    }

    std::vector<std::thread> m_threads;
    std::atomic<int> m_done {0};
    std::atomic<int> m_loggedIn {0};
    std::atomic<int> m_failed {0};
    std::atomic<int> m_held {0};
    std::atomic<int> m_closedByServer {0};
    std::atomic<bool> m_stop {false};
};

double rateOf(const LoginTimeline &timeline, int first, int last, Clock::time_point start)
{
    const Clock::time_point from = first == 0 ? start : timeline.at(first - 1);
    const double seconds = std::chrono::duration<double>(timeline.at(last) - from).count();
    return seconds > 0 ? double(last - first + 1) / seconds : 0;
}

QString serverProgram()
{
    return QStringLiteral(QUORIX_SERVER_EXECUTABLE);
}

void BM_IdleSessions(benchmark::State &state)
{
    const Mode mode = Mode(state.range(0));
    const int limit = raiseDescriptorLimit();
    const int maxHeld = mode == kAndroidClosed ? 0 : qMin(kUsers, limit - kReservedDescriptors);
    prepareDatabase();

    QDir(storageDir()).removeRecursively();
    QDir().mkpath(storageDir());
    QFile::copy(preparedDatabasePath(), server_bench_support::serverDatabasePath(storageDir()));
    const quint16 port = freePort();
    server_bench_support::ChildServer server(serverProgram(), storageDir(), port, 60000);
    if (!server.isStarted()) {
        state.SkipWithError("the server did not start");
        return;
    }
    const pid_t pid = server.pid();

    for (auto _ : state) {
        // The first logins also make what the server makes only once
        // (socket threads, TLS context, caches); Windows sessions, gone
        // again with their connections before the baseline.
        {
            const auto start = Clock::now();
            int loggedIn = 0;
            while (loggedIn < kWarmUpUsers / 2 && millisSince(start) < 30000) {
                LoginThreads warmUp(port, kWindowsKeepLast, kUsers, kWarmUpUsers, 0, nullptr);
                while (!warmUp.isDone()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                loggedIn = warmUp.loggedIn();
                if (loggedIn < kWarmUpUsers / 2) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
            }
            if (loggedIn < kWarmUpUsers / 2) {
                state.SkipWithError("the server did not accept logins");
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const int baselineDescriptors = openDescriptors(pid);
        const qint64 before = settledRssKib(pid, baselineDescriptors);

        LoginTimeline timeline(kUsers);
        const auto start = Clock::now();
        LoginThreads logins(port, mode, 0, kUsers, maxHeld, &timeline);
        while (!logins.isDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const double loginSeconds = double(millisSince(start)) / 1000;
        const int sessions = mode == kAndroidClosed ? logins.loggedIn() : logins.held();
        const qint64 after = settledRssKib(pid, baselineDescriptors + logins.held());
        state.SetIterationTime(loginSeconds);

        const int recorded = timeline.recorded();
        double firstRate = 0;
        double lastRate = 0;
        if (recorded >= 2 * kRateWindow) {
            firstRate = rateOf(timeline, 0, kRateWindow - 1, start);
            lastRate = rateOf(timeline, recorded - kRateWindow, recorded - 1, start);
        }
        const double kibPerSession = sessions > 0 ? double(after - before) / sessions : 0;
        state.counters["logins"] = logins.loggedIn();
        state.counters["failed"] = logins.failed();
        state.counters["sessions_held"] = sessions;
        state.counters["connections_held"] = logins.held();
        state.counters["rss_before_mib"] = double(before) / 1024;
        state.counters["rss_after_mib"] = double(after) / 1024;
        state.counters["kib_per_session"] = kibPerSession;
        state.counters["first_10k_per_s"] = firstRate;
        state.counters["last_10k_per_s"] = lastRate;
        state.counters["last_over_first"] = firstRate > 0 ? lastRate / firstRate : 0;
        std::printf("%s: %d logins (%d failed) in %.1f s; held %d sessions over %d connections "
                    "(descriptor limit %d); server RSS %lld KiB -> %lld KiB: %.1f KiB per session "
                    "(target <= 48); first 10,000 logins %.0f/s, last 10,000 %.0f/s: %.2f "
                    "(target >= 0.5)\n",
                    mode == kAndroidClosed ? "Android, each connection closed after its login"
                                           : "Windows, newest connections kept",
                    logins.loggedIn(), logins.failed(), loginSeconds, sessions, logins.held(),
                    limit, static_cast<long long>(before), static_cast<long long>(after),
                    kibPerSession, firstRate, lastRate, firstRate > 0 ? lastRate / firstRate : 0);
    }
    server.stop();
}
BENCHMARK(BM_IdleSessions)
    ->ArgName("android_closed")
    ->Arg(kWindowsKeepLast)
    ->Arg(kAndroidClosed)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    const int result = bench_support::runBenchmarks(argc, argv);
    QDir(benchDir()).removeRecursively();
    return result;
}
