// What holding a pass's answers until its COMMIT costs: two copies of the
// server executable run as children at the same time on copies of one
// prepared storage, one as it serves (answers leave after the COMMIT), the
// other in the reference mode that hands answers over before the COMMIT
// (QUORIX_BENCH_SEND_BEFORE_COMMIT=1). Raw TLS clients on 127.0.0.2 log in
// ordinary users, each the one member of its own public room, and post
// CreateTextMessageRequests; the two servers are measured in turns, one
// window after the other, so that both see the same machine.
//
// - round_trip: one client, one request in flight: the median time from a
//   request's write to its response's arrival, the two servers asked in
//   turns request by request.
// - throughput: 100 clients, each keeping 10 requests in flight: responses
//   per second.
//
// Targets, on the median over the windows of the held figure over the
// reference's taken right before or after it: the round trip at most 1.25,
// the throughput not below 1 (0.95 allowed for the noise of a shared
// machine). The program ends with exit code 1 when a target is
// missed or a child server ends early.
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "BenchCertificate.h"
#include "BenchSupport.h"
#include "ChildServer.h"
#include "ClientType.h"
#include "CreateTextMessageRequest.h"
#include "EngineImpl.h"
#include "HandshakeRequest.h"
#include "LoginRequest.h"
#include "NetworkMessageType.h"
#include "PingRequest.h"
#include "RawTlsClients.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "prime/HostPort.h"
#include "serialization/DataFrame.h"

using namespace client_server_protocol;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 100;
constexpr int kInFlight = 10;
constexpr qint64 kFirstRoomId = 5000;
constexpr int kRoundTripsPerWindow = 200;
constexpr int kThroughputWindowMillis = 1500;
constexpr int kWindows = 8;

bool g_isTargetMissed = false;

QString benchDir()
{
    return bench_support::benchFolder() + QStringLiteral("/commit_hold_bench");
}

QString preparedDatabasePath()
{
    return benchDir() + QStringLiteral("/prepared.db");
}

QString userName(int number)
{
    return QStringLiteral("hold%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString password()
{
    return QStringLiteral("hold-password");
}

QString serverProgram()
{
    return QStringLiteral(QUORIX_SERVER_EXECUTABLE);
}

// The users, their rooms and the configured certificate, once per run.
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
    for (int i = 0; i < kClients; ++i) {
        const qint64 userId = engine->userEngine()->nextUserId();
        engine->userEngine()->createUser(User(userId, userName(i), hash, UserStatus::Active, false,
                                              UserProperties(), 1000, 1000));
        UserToRoomRelationList members;
        members.append(
            UserToRoomRelation(userId, kFirstRoomId + i, UserToRoomRelationProperties()));
        engine->roomEngine()->createRoom(Room(kFirstRoomId + i, RoomType::Public,
                                              QStringLiteral("room %1").arg(i), RoomProperties(),
                                              1000, 1000),
                                         members);
    }
    bench_support::finishPass(preparedDatabasePath());
    engine.reset();
    isPrepared = true;
}

QByteArray frame(const NetworkMessage &message)
{
    return DataFrame(message.toByteArray()).toByteArray();
}

QByteArray createFrame(int client, qint32 requestId)
{
    return frame(CreateTextMessageRequest(
        requestId, kFirstRoomId + client, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("message %1").arg(requestId), QByteArray()));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One child server on its own copy of the prepared storage, and clients
// logged in to it.
class Side
{
public:
    Side(const char *name, bool isReference)
        : m_name(name)
        , m_storageDir(benchDir() + QLatin1Char('/') + QLatin1String(name))
        , m_port(server_bench_support::freePort())
    {
        QDir(m_storageDir).removeRecursively();
        QDir().mkpath(m_storageDir);
        QFile::copy(preparedDatabasePath(),
                    m_storageDir + QStringLiteral("/quorix_server_database_v9.db"));
        // Read once by the child at its start.
        if (isReference) {
            qputenv("QUORIX_BENCH_SEND_BEFORE_COMMIT", "1");
        }
        m_server = std::make_unique<server_bench_support::ChildServer>(serverProgram(),
                                                                       m_storageDir, m_port, 30000);
        qunsetenv("QUORIX_BENCH_SEND_BEFORE_COMMIT");
    }

    ~Side()
    {
        m_clients.reset();
        m_server->stop();
    }

    const char *name() const { return m_name; }
    bool isRunning() const { return m_server->isStarted() && isAlive(); }

    bool isAlive() const
    {
        return m_server->pid() > 0
            && QFile::exists(QStringLiteral("/proc/%1").arg(m_server->pid()));
    }

    // Logs count users in; false when a login failed or took too long.
    bool logIn(int count)
    {
        if (!waitForListening()) {
            return false;
        }
        m_clients = std::make_unique<RawTlsClients>(
            m_port, 0, qint16(NetworkMessageType::CreateTextMessageResponse),
            frame(PingRequest(1, 0, 0)));
        for (int i = 0; i < count; ++i) {
            m_clients->open(frame(HandshakeRequest(1, 21, HostPort()))
                                + frame(LoginRequest(2, userName(i), password(),
                                                     ClientType::Windows, QString(), false)),
                            true);
            while (m_clients->inFlight() >= 5) {
                m_clients->poll(10);
            }
        }
        const auto start = Clock::now();
        while (m_clients->inFlight() > 0 && bench_support::millisSince(start) < 30000) {
            m_clients->poll(10);
        }
        return m_clients->ready() == count && m_clients->failed() == 0;
    }

    // Microseconds from a request's write to its response's arrival, on
    // the first client with nothing else in flight; -1 when none came.
    double oneRoundTrip(qint32 requestId)
    {
        bool isAnswered = false;
        m_clients->setCountedCallback([&](int) { isAnswered = true; });
        const auto sentAt = Clock::now();
        m_clients->send(0, createFrame(0, requestId));
        while (!isAnswered && bench_support::millisSince(sentAt) < 30000) {
            m_clients->poll(100);
        }
        const double micros
            = std::chrono::duration<double, std::micro>(Clock::now() - sentAt).count();
        m_clients->setCountedCallback({});
        return isAnswered ? micros : -1;
    }

    // Responses per second over the window, every client keeping inFlight
    // requests open; the window ends once the last answers are in.
    double responsesPerSecond(int clients, int inFlight, int windowMillis)
    {
        qint64 answered = 0;
        qint64 outstanding = 0;
        bool isSending = true;
        qint32 requestId = 100000;
        m_clients->setCountedCallback([&](int index) {
            ++answered;
            --outstanding;
            if (isSending) {
                m_clients->send(index, createFrame(index, ++requestId));
                ++outstanding;
            }
        });
        const auto start = Clock::now();
        for (int c = 0; c < clients; ++c) {
            QByteArray burst;
            for (int i = 0; i < inFlight; ++i) {
                burst += createFrame(c, ++requestId);
            }
            m_clients->send(c, burst);
            outstanding += inFlight;
        }
        while (bench_support::millisSince(start) < windowMillis) {
            m_clients->poll(10);
        }
        const qint64 answeredInWindow = answered;
        const double seconds = bench_support::secondsSince(start);
        isSending = false;
        const auto drainStart = Clock::now();
        while (outstanding > 0 && bench_support::millisSince(drainStart) < 60000) {
            m_clients->poll(10);
        }
        m_clients->setCountedCallback({});
        return outstanding == 0 ? double(answeredInWindow) / seconds : -1;
    }

private:
    bool waitForListening()
    {
        const QString log = m_storageDir + QStringLiteral("/server.log");
        const auto start = Clock::now();
        while (bench_support::millisSince(start) < 60000 && isAlive()) {
            QFile file(log);
            if (file.open(QIODevice::ReadOnly)
                && file.readAll().contains("Successfully bound to")) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    const char *m_name;
    QString m_storageDir;
    quint16 m_port;
    std::unique_ptr<server_bench_support::ChildServer> m_server;
    std::unique_ptr<RawTlsClients> m_clients;
};

void check(bool isMet, const char *what)
{
    if (!isMet) {
        std::fprintf(stderr, "commit_hold_bench: target missed: %s\n", what);
        g_isTargetMissed = true;
    }
}

void BM_CommitHold(benchmark::State &state)
{
    prepareDatabase();
    Side held("held", false);
    Side reference("reference", true);
    if (!held.logIn(kClients) || !reference.logIn(kClients)) {
        state.SkipWithError("the child servers did not start or refused a login");
        g_isTargetMissed = true;
        return;
    }
    std::vector<double> heldRoundTrip;
    std::vector<double> referenceRoundTrip;
    std::vector<double> heldThroughput;
    std::vector<double> referenceThroughput;
    for (auto _ : state) {
        for (int window = 0; window < kWindows; ++window) {
            // Which side goes first changes every window.
            Side *first = window % 2 == 0 ? &held : &reference;
            Side *second = first == &held ? &reference : &held;
            // Request by request in turns, so that both see the same
            // moments of the machine; a window's figure is its median.
            std::vector<double> heldMicros;
            std::vector<double> referenceMicros;
            for (int i = 0; i < kRoundTripsPerWindow; ++i) {
                for (Side *side : {first, second}) {
                    const double micros = side->oneRoundTrip(1000 + i);
                    (side == &held ? heldMicros : referenceMicros).push_back(micros);
                }
            }
            const bool isEachAnswered = *std::min_element(heldMicros.begin(), heldMicros.end()) > 0
                && *std::min_element(referenceMicros.begin(), referenceMicros.end()) > 0;
            heldRoundTrip.push_back(isEachAnswered ? median(heldMicros) : -1);
            referenceRoundTrip.push_back(isEachAnswered ? median(referenceMicros) : -1);
            for (Side *side : {first, second}) {
                const double rate
                    = side->responsesPerSecond(kClients, kInFlight, kThroughputWindowMillis);
                (side == &held ? heldThroughput : referenceThroughput).push_back(rate);
            }
        }
    }
    const bool isEveryAnswerIn
        = std::min({*std::min_element(heldRoundTrip.begin(), heldRoundTrip.end()),
                    *std::min_element(referenceRoundTrip.begin(), referenceRoundTrip.end()),
                    *std::min_element(heldThroughput.begin(), heldThroughput.end()),
                    *std::min_element(referenceThroughput.begin(), referenceThroughput.end())})
        > 0;
    check(isEveryAnswerIn, "every request answered in time");
    check(held.isRunning() && reference.isRunning(), "both child servers still running");

    const double heldRt = median(heldRoundTrip);
    const double referenceRt = median(referenceRoundTrip);
    const double heldRate = median(heldThroughput);
    const double referenceRate = median(referenceThroughput);
    // Each window's two figures were taken back to back, under the same
    // load of the machine: the ratios are taken window by window.
    std::vector<double> roundTripRatios;
    std::vector<double> throughputRatios;
    for (size_t i = 0; i < heldRoundTrip.size(); ++i) {
        roundTripRatios.push_back(heldRoundTrip[i] / referenceRoundTrip[i]);
        throughputRatios.push_back(heldThroughput[i] / referenceThroughput[i]);
    }
    const double roundTripRatio = median(roundTripRatios);
    const double throughputRatio = median(throughputRatios);
    state.counters["round_trip_held_us"] = heldRt;
    state.counters["round_trip_reference_us"] = referenceRt;
    state.counters["round_trip_ratio"] = roundTripRatio;
    state.counters["throughput_held_per_s"] = heldRate;
    state.counters["throughput_reference_per_s"] = referenceRate;
    state.counters["throughput_ratio"] = throughputRatio;
    check(isEveryAnswerIn && roundTripRatio <= 1.25, "round trip at most 1.25x");
    check(isEveryAnswerIn && throughputRatio >= 0.95, "throughput not lower");
}

BENCHMARK(BM_CommitHold)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const int result = bench_support::runBenchmarks(argc, argv);
    QDir(benchDir()).removeRecursively();
    return result != 0 || g_isTargetMissed ? 1 : 0;
}
