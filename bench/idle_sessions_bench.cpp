// What logged-in, idle sessions cost the server, and whether that grows
// faster than their number: users are written through the engine
// beforehand; the server executable runs as a child on that storage with a
// configured P-256 certificate; client processes (one per source address,
// 127.0.0.2 to 127.0.0.9) log N users in as Windows clients, keep every
// connection and ping every 10 s, as clients must.
//
// For N = 1,000, 10,000, 15,000 and as many as the descriptor limit allows
// (the soft limit raised to the hard one; up to 100,000), each on a fresh
// server:
// - every session is held: the program fails when the server closed any,
//   or a login failed;
// - the growth of the child's resident set per session (target <= 32 KiB);
// - the rate of the last 10,000 logins against the first 10,000 (target
//   >= 0.8 for the largest set; halves of the logins where there are fewer
//   than 20,000);
// - the server's CPU while the sessions only ping: at 15,000 at most 0.03
//   of a core in all; and the CPU per ping of the threads a ping passes
//   through (socket threads, main thread), less what they use with no
//   sessions over as long, within 25 % of that at 1,000.
// After the 15,000, the same clients ping a reference instead, without
// logging in: the server's listener, TLS socket class and epoll dispatcher,
// four socket threads, and on them nothing but the answer to each ping.
// Its CPU per ping is what any server built on those pays on this machine;
// the server's is reported against it.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSslSocket>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchCertificate.h"
#include "BenchClientChild.h"
#include "BenchClientProcesses.h"
#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "ChildServer.h"
#include "ClientType.h"
#include "EngineImpl.h"
#include "HandshakeRequest.h"
#include "LoginRequest.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "RawTlsClients.h"
#include "TlsListenerThreads.h"
#include "User.h"
#include "UserEngine.h"
#include "prime/HostPort.h"
#include "serialization/DataFrame.h"

using client_server_protocol::HandshakeRequest;
using client_server_protocol::LoginRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;

namespace {

using bench_support::millisSince;
using server_bench_support::freePort;
using server_bench_support::openDescriptors;
using server_bench_support::raiseDescriptorLimit;

using Clock = std::chrono::steady_clock;

constexpr const char *kClientModeFlag = "--idle-sessions-client";
// A client process of the reference: its connections only handshake.
constexpr const char *kReferenceClientArgument = "reference";
const QString kReferenceThreadName = QStringLiteral("PingReference");
constexpr int kMostSessions = 100000;
constexpr int kLeastLargestSessions = 15000;
constexpr int kCpuTargetSessions = 15000;
constexpr int kWarmUpUsers = 200;
constexpr int kRateWindow = 10000;
constexpr int kSourceAddresses = 8;
// Logins in flight per client process: the listener's accept queue holds
// 50 over all of them.
constexpr int kLoginsInFlightPerSource = 5;
// Descriptors the server needs besides its connections.
constexpr int kReservedDescriptors = 1000;
constexpr int kPingMillis = 10000;
// Two pings of every session, and at least 5,000 pings in all, so that a
// small set's figure is not a few scheduler samples.
constexpr int kLeastPingsPerWindow = 5000;

int cpuWindowMillis(int sessions)
{
    return std::max(2 * kPingMillis, int(qint64(kLeastPingsPerWindow) * kPingMillis / sessions));
}
constexpr int kReportMillis = 50;
// However slow the logins, a set ends within this.
constexpr int kLoginTimeoutMillis = 30 * 60 * 1000;

constexpr double kMaxKibPerSession = 32;
constexpr double kMinLastOverFirst = 0.8;
constexpr double kMaxCoresAtTarget = 0.03;
constexpr double kMaxPerPingDeviation = 0.25;

bool g_isTargetMissed = false;

void miss(const char *what)
{
    std::printf("MISSED: %s\n", what);
    g_isTargetMissed = true;
}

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

// The most sessions this machine lets one server hold.
int largestSessions()
{
    const int limit = raiseDescriptorLimit();
    return std::min(kMostSessions, limit - kReservedDescriptors);
}

// The warm-up users come after the measured ones.
int warmUpUser(int i)
{
    return largestSessions() + i;
}

// The users (the first an administrator, as every organisation has one)
// and the configured certificate, written once per run of the program.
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
    for (int i = 0; i < largestSessions() + kWarmUpUsers; ++i) {
        users->createUser(User(users->nextUserId(), userName(i), hash, UserStatus::Active, i == 0,
                               UserProperties(), 1000, 1000));
    }
    bench_support::finishPass(preparedDatabasePath());
    engine.reset();
    isPrepared = true;
}

// CPU each thread of the process has used so far, in seconds, summed by
// thread name; from the scheduler's nanosecond counts, as the tick counts
// of /proc/<pid>/stat are too coarse for a few milliseconds a second.
std::map<QByteArray, double> threadCpuSeconds(pid_t pid)
{
    std::map<QByteArray, double> byName;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        QFile schedstat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const qint64 nanos = schedstat.readAll().split(' ').value(0).toLongLong();
        const QByteArray name = task.toInt() == pid ? QByteArray("main") : comm.readAll().trimmed();
        byName[name] += double(nanos) / 1e9;
    }
    return byName;
}

double totalOf(const std::map<QByteArray, double> &byName)
{
    double total = 0;
    for (const auto &[name, seconds] : byName) {
        total += seconds;
    }
    return total;
}

// The threads a ping passes through: the socket threads and the main
// thread; the others (the system monitors) sample on their own schedule,
// whatever the sessions do.
double sessionThreadsOf(const std::map<QByteArray, double> &byName)
{
    double total = 0;
    for (const auto &[name, seconds] : byName) {
        if (name == "main" || name.startsWith("TcpSocketWorker")) {
            total += seconds;
        }
    }
    return total;
}

// The cores each thread name used between the two readings, largest first.
QByteArray coresByThread(const std::map<QByteArray, double> &before,
                         const std::map<QByteArray, double> &after, double seconds)
{
    std::vector<std::pair<double, QByteArray>> used;
    for (const auto &[name, total] : after) {
        const auto it = before.find(name);
        used.emplace_back((total - (it == before.end() ? 0 : it->second)) / seconds, name);
    }
    std::sort(used.rbegin(), used.rend());
    QByteArray text;
    for (const auto &[cores, name] : used) {
        if (cores >= 0.0001) {
            text += (text.isEmpty() ? "" : ", ") + name + ' ' + QByteArray::number(cores, 'f', 4);
        }
    }
    return text;
}

// The client processes of one set: child p logs in its share of users
// first .. first + count - 1 and reports what it holds.
class SessionClients
{
public:
    enum Number { kLoggedIn = 0, kFailed, kClosedByServer, kReady, kPings };

    // With isReference the connections do not log in.
    SessionClients(quint16 port, int first, int count, bool isReference = false)
        : m_processes(kSourceAddresses, [=](int p) {
            const int share = count / kSourceAddresses + (p < count % kSourceAddresses);
            const int before
                = p * (count / kSourceAddresses) + std::min(p, count % kSourceAddresses);
            QStringList arguments {QString::fromLatin1(kClientModeFlag), QString::number(port),
                                   QString::number(first + before), QString::number(share),
                                   QString::number(p)};
            if (isReference) {
                arguments.append(QString::fromLatin1(kReferenceClientArgument));
            }
            return arguments;
        })
    { }

    qint64 sum(Number number) const { return m_processes.countSum(number); }

private:
    BenchClientProcesses m_processes;
};

// Serves the parent's loop (the children's lines) for the given time.
void serveFor(int millis)
{
    bench_support::serveUntil([] { return false; }, millis);
}

struct SetFigures
{
    int sessions = 0;
    double kibPerSession = 0;
    double lastOverFirst = 0;
    double netCores = 0;
    double netMicrosPerPing = 0;
};

std::map<int, SetFigures> g_figures;

// Over the samples of the logins answered so far, when the given number
// was reached.
Clock::time_point reachedAt(const std::vector<std::pair<Clock::time_point, qint64>> &samples,
                            qint64 logins)
{
    for (const auto &[time, count] : samples) {
        if (count >= logins) {
            return time;
        }
    }
    return samples.empty() ? Clock::now() : samples.back().first;
}

QString serverProgram()
{
    return QStringLiteral(QUORIX_SERVER_EXECUTABLE);
}

// The sockets of one reference thread: each complete frame is cut and
// decoded, and a ping is answered with its response encoded and written,
// as the server's socket worker writes (write, then flush). Nothing else
// happens per ping.
class PingAnswerer : public QObject
{
public:
    void adopt(QSslSocket *socket)
    {
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket,
                [socket, received] { answer(socket, received.get()); });
        answer(socket, received.get());
    }

private:
    static void answer(QSslSocket *socket, QByteArray *received)
    {
        received->append(socket->readAll());
        QByteArray answers;
        for (;;) {
            const DataFrame frame = DataFrame::readFrom(received);
            if (frame.isNull()) {
                break;
            }
            const std::unique_ptr<NetworkMessage> message(
                NetworkMessage::createFromByteArray(frame.data()));
            if (const auto *ping = dynamic_cast<const PingRequest *>(message.get())) {
                answers.append(
                    DataFrame(PingResponse(ping->requestId(), ping->clientTimestampUtcInMillis(),
                                           QDateTime::currentMSecsSinceEpoch())
                                  .toByteArray())
                        .toByteArray());
            }
        }
        if (!answers.isEmpty()) {
            socket->write(answers);
            socket->flush();
        }
    }
};

struct ReferenceFigures
{
    bool isHeld = false;
    double cores = 0;
    double pingsPerSecond = 0;
    double microsPerPing = 0;
};

// The reference holds the given number of connections from the same client
// processes; its threads' CPU while they only ping, over as long a window
// as the server's.
ReferenceFigures measureReference(int sessions)
{
    std::vector<PingAnswerer *> answerers;
    server_bench_support::TlsListenerThreads listener(
        server_bench_support::benchCertificate().loaded,
        [&answerers](QSslSocket *socket, int threadIndex) {
            PingAnswerer *answerer = answerers.at(size_t(threadIndex));
            socket->setParent(nullptr);
            socket->moveToThread(answerer->thread());
            QMetaObject::invokeMethod(
                answerer, [answerer, socket] { answerer->adopt(socket); }, Qt::QueuedConnection);
        },
        kReferenceThreadName);
    for (int t = 0; t < server_bench_support::TlsListenerThreads::kNumberOfThreads; ++t) {
        auto *answerer = new PingAnswerer;
        answerer->moveToThread(listener.thread(t));
        QObject::connect(listener.thread(t), &QThread::finished, answerer, &QObject::deleteLater);
        answerers.push_back(answerer);
    }

    ReferenceFigures figures;
    SessionClients clients(listener.port(), 0, sessions, true);
    const auto start = Clock::now();
    while (clients.sum(SessionClients::kLoggedIn) + clients.sum(SessionClients::kFailed) < sessions
           && millisSince(start) < kLoginTimeoutMillis) {
        serveFor(kReportMillis);
    }
    serveFor(2000);
    const pid_t self = getpid();
    const qint64 pingsBefore = clients.sum(SessionClients::kPings);
    const auto cpu = threadCpuSeconds(self);
    const auto cpuStart = Clock::now();
    serveFor(cpuWindowMillis(sessions));
    const auto cpuAfter = threadCpuSeconds(self);
    const double window = bench_support::secondsSince(cpuStart);
    const qint64 pings = clients.sum(SessionClients::kPings) - pingsBefore;
    const QByteArray name = kReferenceThreadName.toLatin1();
    const double seconds
        = (cpuAfter.count(name) ? cpuAfter.at(name) : 0) - (cpu.count(name) ? cpu.at(name) : 0);
    figures.isHeld = clients.sum(SessionClients::kReady) == sessions
        && clients.sum(SessionClients::kClosedByServer) == 0
        && clients.sum(SessionClients::kFailed) == 0;
    figures.cores = seconds / window;
    figures.pingsPerSecond = double(pings) / window;
    figures.microsPerPing = pings > 0 ? seconds / double(pings) * 1e6 : 0;
    std::printf("reference: %lld connections held of %d, %lld closed; its socket threads %.4f "
                "cores at %.0f pings/s, %.1f us per ping\n",
                static_cast<long long>(clients.sum(SessionClients::kReady)), sessions,
                static_cast<long long>(clients.sum(SessionClients::kClosedByServer)), figures.cores,
                figures.pingsPerSecond, figures.microsPerPing);
    return figures;
}

void BM_IdleSessions(benchmark::State &state)
{
    const int wanted = int(state.range(0));
    const int largest = largestSessions();
    const int sessions = wanted == 0 ? largest : wanted;
    if (sessions > largest) {
        state.SkipWithError("the descriptor limit does not allow that many sessions");
        miss("the descriptor limit does not allow the sessions asked for");
        return;
    }
    if (wanted == 0) {
        std::printf("descriptor hard limit %d: the largest set holds %d sessions\n",
                    raiseDescriptorLimit(), largest);
        if (largest < kLeastLargestSessions) {
            miss("the descriptor limit allows fewer than 15,000 sessions");
        }
    }
    prepareDatabase();

    QDir(storageDir()).removeRecursively();
    QDir().mkpath(storageDir());
    QFile::copy(preparedDatabasePath(), server_bench_support::serverDatabasePath(storageDir()));
    const quint16 port = freePort();
    server_bench_support::ChildServer server(serverProgram(), storageDir(), port, 60000);
    if (!server.isStarted()) {
        state.SkipWithError("the server did not start");
        miss("the server did not start");
        return;
    }
    const pid_t pid = server.pid();

    for (auto _ : state) {
        // The first logins also make what the server makes only once
        // (socket threads, TLS context, caches); their sessions are gone
        // again with their connections before the baseline.
        // The server may still be starting: tried again until it answers.
        const auto warmUpStart = Clock::now();
        qint64 warmedUp = 0;
        while (warmedUp < kWarmUpUsers / 2 && millisSince(warmUpStart) < 60000) {
            SessionClients warmUp(port, warmUpUser(0), kWarmUpUsers);
            const auto start = Clock::now();
            while (warmUp.sum(SessionClients::kLoggedIn) + warmUp.sum(SessionClients::kFailed)
                       < kWarmUpUsers
                   && millisSince(start) < 60000) {
                serveFor(kReportMillis);
            }
            warmedUp = warmUp.sum(SessionClients::kLoggedIn);
            if (warmedUp < kWarmUpUsers / 2) {
                serveFor(500);
            }
        }
        if (warmedUp < kWarmUpUsers / 2) {
            state.SkipWithError("the server did not accept logins");
            miss("the server did not accept logins");
            break;
        }
        serveFor(2000);
        const int baselineDescriptors = openDescriptors(pid);
        const qint64 rssBefore = server_bench_support::settledRssKib(
            pid, [&](int open) { return qAbs(open - baselineDescriptors) <= 20; });
        auto cpu = threadCpuSeconds(pid);
        auto cpuStart = Clock::now();
        serveFor(cpuWindowMillis(sessions));
        auto cpuAfter = threadCpuSeconds(pid);
        double window = bench_support::secondsSince(cpuStart);
        const double idleCores = (totalOf(cpuAfter) - totalOf(cpu)) / window;
        const double idleSessionThreadCores
            = (sessionThreadsOf(cpuAfter) - sessionThreadsOf(cpu)) / window;
        std::printf("%d sessions: server CPU with none, in cores by thread: %s\n", sessions,
                    coresByThread(cpu, cpuAfter, window).constData());

        SessionClients clients(port, 0, sessions);
        std::vector<std::pair<Clock::time_point, qint64>> samples;
        const auto start = Clock::now();
        qint64 settled = 0;
        while (millisSince(start) < kLoginTimeoutMillis) {
            serveFor(kReportMillis);
            const qint64 loggedIn = clients.sum(SessionClients::kLoggedIn);
            samples.emplace_back(Clock::now(), loggedIn);
            settled = loggedIn + clients.sum(SessionClients::kFailed);
            if (settled >= sessions) {
                break;
            }
        }
        const double loginSeconds = bench_support::secondsSince(start);
        state.SetIterationTime(loginSeconds);
        const qint64 rssAfter = server_bench_support::settledRssKib(
            pid, [&](int open) { return qAbs(open - baselineDescriptors - sessions) <= 20; });

        // The sessions only ping now.
        const qint64 pingsBefore = clients.sum(SessionClients::kPings);
        cpu = threadCpuSeconds(pid);
        cpuStart = Clock::now();
        serveFor(cpuWindowMillis(sessions));
        cpuAfter = threadCpuSeconds(pid);
        window = bench_support::secondsSince(cpuStart);
        const double heldCores = (totalOf(cpuAfter) - totalOf(cpu)) / window;
        const double heldSessionThreadCores
            = (sessionThreadsOf(cpuAfter) - sessionThreadsOf(cpu)) / window;
        std::printf("%d sessions: server CPU with them, in cores by thread: %s\n", sessions,
                    coresByThread(cpu, cpuAfter, window).constData());
        const qint64 pings = clients.sum(SessionClients::kPings) - pingsBefore;

        const qint64 loggedIn = clients.sum(SessionClients::kLoggedIn);
        const qint64 failed = clients.sum(SessionClients::kFailed);
        const qint64 closed = clients.sum(SessionClients::kClosedByServer);
        const qint64 held = clients.sum(SessionClients::kReady);

        const int rateWindow = std::min(kRateWindow, sessions / 2);
        // From the first answer, not from the start of the client processes.
        const double firstSeconds = std::chrono::duration<double>(reachedAt(samples, rateWindow + 1)
                                                                  - reachedAt(samples, 1))
                                        .count();
        const double lastSeconds
            = std::chrono::duration<double>(reachedAt(samples, sessions)
                                            - reachedAt(samples, sessions - rateWindow))
                  .count();
        const double firstRate = firstSeconds > 0 ? rateWindow / firstSeconds : 0;
        const double lastRate = lastSeconds > 0 ? rateWindow / lastSeconds : 0;
        SetFigures figures;
        figures.sessions = sessions;
        figures.kibPerSession = held > 0 ? double(rssAfter - rssBefore) / double(held) : 0;
        figures.lastOverFirst = firstRate > 0 ? lastRate / firstRate : 0;
        figures.netCores = heldSessionThreadCores - idleSessionThreadCores;
        figures.netMicrosPerPing = pings > 0 ? figures.netCores * window / double(pings) * 1e6 : 0;
        g_figures[sessions] = figures;

        state.counters["sessions"] = sessions;
        state.counters["logins"] = double(loggedIn);
        state.counters["failed"] = double(failed);
        state.counters["closed_by_server"] = double(closed);
        state.counters["held"] = double(held);
        state.counters["kib_per_session"] = figures.kibPerSession;
        state.counters["last_over_first"] = figures.lastOverFirst;
        state.counters["idle_cores"] = idleCores;
        state.counters["held_cores"] = heldCores;
        state.counters["pings_per_s"] = double(pings) / window;
        state.counters["net_us_per_ping"] = figures.netMicrosPerPing;
        std::printf("%d sessions: %lld logins (%lld failed) in %.1f s, %lld held, %lld closed by "
                    "the server; server RSS %lld KiB -> %lld KiB: %.1f KiB per session (target "
                    "<= %.0f); logins %d..%d %.0f/s, last %d %.0f/s: %.2f (target >= %.1f); "
                    "server CPU %.4f cores with no sessions, %.4f with them at %.0f pings/s "
                    "(target at %d: <= %.2f); socket and main threads %.1f us per ping beyond "
                    "their idle %.4f cores\n",
                    sessions, static_cast<long long>(loggedIn), static_cast<long long>(failed),
                    loginSeconds, static_cast<long long>(held), static_cast<long long>(closed),
                    static_cast<long long>(rssBefore), static_cast<long long>(rssAfter),
                    figures.kibPerSession, kMaxKibPerSession, 1, rateWindow, firstRate, rateWindow,
                    lastRate, figures.lastOverFirst, kMinLastOverFirst, idleCores, heldCores,
                    double(pings) / window, kCpuTargetSessions, kMaxCoresAtTarget,
                    figures.netMicrosPerPing, idleSessionThreadCores);
        if (loggedIn != sessions || failed != 0) {
            miss("not every login succeeded");
        }
        if (closed != 0 || held != sessions) {
            miss("the server closed sessions it should hold");
        }
        if (figures.kibPerSession > kMaxKibPerSession) {
            miss("memory per session");
        }
        if (wanted == 0 && figures.lastOverFirst < kMinLastOverFirst) {
            miss("the last logins against the first");
        }
        if (sessions == kCpuTargetSessions && heldCores > kMaxCoresAtTarget) {
            miss("server CPU with 15,000 idle sessions");
        }
    }
    server.stop();

    if (sessions == kCpuTargetSessions && g_figures.count(sessions)) {
        const ReferenceFigures reference = measureReference(sessions);
        if (!reference.isHeld) {
            miss("the reference did not hold every connection");
        }
        const double serverPerPing = g_figures[sessions].netMicrosPerPing;
        const double ratio
            = reference.microsPerPing > 0 ? serverPerPing / reference.microsPerPing : 0;
        state.counters["reference_cores"] = reference.cores;
        state.counters["reference_us_per_ping"] = reference.microsPerPing;
        state.counters["server_over_reference_per_ping"] = ratio;
        std::printf("%d sessions: the server's socket and main threads %.1f us per ping against "
                    "the reference's %.1f: %.2f; at the reference's cost per ping the sessions "
                    "would take %.4f cores\n",
                    sessions, serverPerPing, reference.microsPerPing, ratio, reference.cores);
    }
}
BENCHMARK(BM_IdleSessions)
    ->ArgName("sessions")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(kCpuTargetSessions)
    // As many as the descriptor limit allows.
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// What grows with the number of sessions: the CPU per ping of the 15,000
// against the 1,000, once both sets have run.
void checkGrowth()
{
    const auto small = g_figures.find(1000);
    const auto large = g_figures.find(kCpuTargetSessions);
    if (small == g_figures.end() || large == g_figures.end()) {
        return;
    }
    const double ratio = small->second.netMicrosPerPing > 0
        ? large->second.netMicrosPerPing / small->second.netMicrosPerPing
        : 0;
    std::printf("CPU per ping at %d sessions against 1,000: %.2f (target within %.2f of 1)\n",
                kCpuTargetSessions, ratio, kMaxPerPingDeviation);
    if (qAbs(ratio - 1) > kMaxPerPingDeviation) {
        miss("CPU per ping grows with the number of sessions");
    }
}

// A client process: logs its users in a few at a time, keeps every
// connection, pings every 10 s and reports its numbers until the parent
// goes away.
int runClient(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s %s PORT FIRST COUNT SOURCE\n", argv[0], kClientModeFlag);
        return 2;
    }
    raiseDescriptorLimit();
    const quint16 port = quint16(QByteArray(argv[2]).toUInt());
    const int first = QByteArray(argv[3]).toInt();
    const int count = QByteArray(argv[4]).toInt();
    const int source = QByteArray(argv[5]).toInt();
    const bool isReference = argc > 6 && std::strcmp(argv[6], kReferenceClientArgument) == 0;
    RawTlsClients clients(port, source, -1, bench_client_child::frame(PingRequest(3, 0, 0)));
    clients.setKeepAliveInterval(std::chrono::milliseconds(kPingMillis));
    qint64 loggedIn = 0;
    clients.setDoneCallback([&](int, bool isOk) { loggedIn += isOk; });
    const QByteArray handshake = bench_client_child::frame(HandshakeRequest(1, 21, HostPort()));
    int next = 0;
    auto lastReport = Clock::now();
    for (;;) {
        while (next < count && clients.inFlight() < kLoginsInFlightPerSource) {
            if (isReference) {
                clients.open(handshake, false);
            } else {
                clients.open(handshake
                                 + bench_client_child::frame(
                                     LoginRequest(2, userName(first + next), password(),
                                                  ClientType::Windows, QString(), false)),
                             true);
            }
            ++next;
        }
        clients.poll(next < count || clients.inFlight() > 0 ? 5 : kReportMillis);
        if (millisSince(lastReport) >= kReportMillis) {
            lastReport = Clock::now();
            bench_client_child::say(QByteArray("count ") + QByteArray::number(loggedIn) + ' '
                                    + QByteArray::number(clients.failed()) + ' '
                                    + QByteArray::number(clients.closedByServer()) + ' '
                                    + QByteArray::number(clients.ready()) + ' '
                                    + QByteArray::number(clients.keepAlivesSent()));
            if (bench_client_child::isParentGone()) {
                break;
            }
        }
    }
    clients.closeAll();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kClientModeFlag) == 0) {
        return runClient(argc, argv);
    }
    const int result = bench_support::runBenchmarks(argc, argv, checkGrowth);
    QDir(benchDir()).removeRecursively();
    return result != 0 ? result : (g_isTargetMissed ? 1 : 0);
}
