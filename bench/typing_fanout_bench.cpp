// What passing a typing notice on costs the main thread: 1,000 users of one
// room, each logged in once over TLS from client child processes that count
// the TypingStateBroadcast frames they receive, and a sender session of its
// own in the same room. Each round hands one broadcast to the typing relay,
// which finds the room's connections and gives each its own copy; the
// clients' counts show every copy arrived. The reference, in the same run,
// is cloning the broadcast once per recipient, the least any relay that
// gives each connection its own message can do.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchClientChild.h"
#include "BenchClientProcesses.h"
#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "ClientType.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "NetworkMessageType.h"
#include "PingRequest.h"
#include "QuorixServer.h"
#include "RawTlsClients.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomProperties.h"
#include "RoomType.h"
#include "TcpConnection.h"
#include "TcpConnectionFinder.h"
#include "TypingStateBroadcast.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "impl/TypingStateBroadcastHandler.h"
#include "prime/HostPort.h"

using bench_support::Clock;
using client_server_protocol::NetworkMessage;
using client_server_protocol::TypingStateBroadcast;

namespace {

constexpr const char *kClientModeFlag = "--typing-client";
constexpr int kMembers = 1000;
constexpr int kClientProcesses = 4;
constexpr qint64 kRoomId = 1;
// The typist is one more member, user number 0, whose session has no
// connection.
constexpr qint64 kTypistId = 1;
constexpr double kMeasuredSeconds = 5;
// Broadcasts handed out but not yet counted by every member; bounded so
// that the queues ahead of the sockets stay small.
constexpr qint64 kMaxBroadcastsInFlight = 32;

QString userName(int number)
{
    return QStringLiteral("typ%1").arg(number, 4, 10, QLatin1Char('0'));
}

QString password()
{
    return QStringLiteral("typ-password");
}

// ---- the client child process ----

// Arguments after the flag: the server's port, the first user's number, the
// number of users and the source address index.
int runClient(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s %s PORT FIRST COUNT SOURCE\n", argv[0], kClientModeFlag);
        return 2;
    }
    const quint16 port = quint16(QByteArray(argv[2]).toUInt());
    const int first = QByteArray(argv[3]).toInt();
    const int count = QByteArray(argv[4]).toInt();
    const int source = QByteArray(argv[5]).toInt();

    RawTlsClients clients(port, source,
                          qint16(client_server_protocol::NetworkMessageType::TypingStateBroadcast),
                          bench_client_child::frame(client_server_protocol::PingRequest(3, 0, 0)));
    if (!bench_client_child::logIn(&clients, first, count, userName, password())) {
        return 1;
    }
    bench_client_child::say(QByteArray("ready ") + QByteArray::number(clients.ready()));
    bench_client_child::reportUntilParentGone(
        [&] { clients.poll(1); }, [&] { return QByteArray::number(clients.countedFrames()); });
    return 0;
}

// ---- the server side ----

QString storageDir()
{
    return bench_support::benchFolder() + QStringLiteral("/typing_fanout_bench");
}

QString databasePath()
{
    return storageDir() + QStringLiteral("/quorix_server_database_v9.db");
}

void prepareStorage()
{
    QDir(storageDir()).removeRecursively();
    QDir().mkpath(storageDir());
    Storage *cache = nullptr;
    auto engine = bench_support::engineOverCache(databasePath(), &cache);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    UserToRoomRelationList members;
    for (int i = 0; i <= kMembers; ++i) {
        const qint64 userId = i + 1;
        engine->userEngine()->createUser(User(userId, userName(i), User::passwordHash(password()),
                                              UserStatus::Active, false, UserProperties(), now,
                                              now));
        members.append(UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
    }
    engine->roomEngine()->createRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("typists"), RoomProperties(), now, now),
        members);
    bench_support::finishPass(databasePath());
}

// The children log the members in: the typist's user is number 0, the
// members are 1 to kMembers. Their "ready" line gives the logins, their
// "count" lines the broadcasts counted.
std::unique_ptr<BenchClientProcesses> startClients(quint16 port)
{
    const int share = kMembers / kClientProcesses;
    return std::make_unique<BenchClientProcesses>(kClientProcesses, [&](int p) {
        return QStringList {QString::fromLatin1(kClientModeFlag), QString::number(port),
                            QString::number(1 + p * share), QString::number(share),
                            QString::number(p)};
    });
}

struct Measured
{
    double recipientsPerSecond = 0;
    // Clones of the broadcast per second, one per recipient, timed right
    // after each relay call.
    double clonesPerSecond = 0;
    double deliveredPerSecond = 0;
    qint64 broadcasts = 0;
    qint64 undelivered = 0;
};

// One broadcast per event-loop pass while fewer than the bound are on their
// way; only the relay calls are timed, the rest of the pass is the socket
// threads' and the clients' work.
Measured measureRelay(QuorixServer *server, UserSession *typist,
                      const BenchClientProcesses &clients, int receivers)
{
    const TypingStateBroadcast broadcast(kTypistId, kRoomId, true, -1);
    const qint64 countedBefore = clients.countSum(0);
    qint64 sent = 0;
    double relaySeconds = 0;
    double cloneSeconds = 0;
    QEventLoop loop;
    QTimer pass;
    pass.setInterval(0);
    const auto start = Clock::now();
    double seconds = 0;
    QObject::connect(&pass, &QTimer::timeout, &loop, [&] {
        seconds = bench_support::secondsSince(start);
        if (seconds >= kMeasuredSeconds) {
            loop.quit();
            return;
        }
        const qint64 onTheirWay = sent - (clients.countSum(0) - countedBefore) / receivers;
        if (onTheirWay >= kMaxBroadcastsInFlight) {
            return;
        }
        const auto relayStart = Clock::now();
        network_message_processor_impl::TypingStateBroadcastHandler::handle(broadcast, server,
                                                                            typist, nullptr);
        const auto cloneStart = Clock::now();
        relaySeconds += std::chrono::duration<double>(cloneStart - relayStart).count();
        for (int i = 0; i < receivers; ++i) {
            std::unique_ptr<NetworkMessage> copy(broadcast.clone());
            benchmark::DoNotOptimize(copy.get());
        }
        cloneSeconds += bench_support::secondsSince(cloneStart);
        ++sent;
    });
    pass.start();
    loop.exec();
    pass.stop();
    const qint64 expected = countedBefore + sent * receivers;
    bench_support::serveUntil([&] { return clients.countSum(0) >= expected; }, 30000);
    const double allSeconds = bench_support::secondsSince(start);
    Measured result;
    result.broadcasts = sent;
    result.recipientsPerSecond = relaySeconds > 0 ? double(sent * receivers) / relaySeconds : 0;
    result.clonesPerSecond = cloneSeconds > 0 ? double(sent * receivers) / cloneSeconds : 0;
    result.deliveredPerSecond = double(clients.countSum(0) - countedBefore) / allSeconds;
    result.undelivered = expected - clients.countSum(0);
    return result;
}

void BM_TypingFanout(benchmark::State &state)
{
    prepareStorage();
    auto core = std::make_unique<server_bench_support::BenchServerCore>(
        databasePath(), HostPort(QStringLiteral("127.0.0.1"), 0));
    QuorixServer *server = core->server();
    core->processRequests();
    UserSession *typist = server->userSessionPool()->createUserSession(
        kTypistId, UserSession::generateUserSessionId(), ClientType::Windows, QString(), QString(),
        QByteArray(), false, QDateTime::currentMSecsSinceEpoch());

    auto clients = startClients(core->port());
    if (!bench_support::serveUntil([&] { return clients->isReady(); }, 300000)) {
        bench_support::failRun(state, "the clients did not log in");
        return;
    }
    const int receivers = int(TcpConnectionFinder(server->tcpConnectionPool(),
                                                  server->userSessionPool(), server->engine())
                                  .connectionsByRoomId(kRoomId)
                                  .allByClientProtocolVersionRange(0, 32767)
                                  .size());
    if (!bench_support::checkThat("every member logged in",
                                  int(clients->readySum(0)) == kMembers && receivers == kMembers)) {
        std::printf("%d of %d logins succeeded, %d connections in the room.\n",
                    int(clients->readySum(0)), kMembers, receivers);
    }
    if (receivers == 0) {
        bench_support::failRun(state, "nobody to relay to");
        return;
    }
    // The logins' own events are still on their way; one broadcast through
    // every connection shows the way is clear.
    network_message_processor_impl::TypingStateBroadcastHandler::handle(
        TypingStateBroadcast(kTypistId, kRoomId, false, -1), server, typist, nullptr);
    if (!bench_support::serveUntil([&] { return clients->countSum(0) >= receivers; }, 60000)) {
        bench_support::failRun(state, "the first broadcast did not reach every member");
        return;
    }

    for (auto _ : state) {
        const Measured relay = measureRelay(server, typist, *clients, receivers);
        const double clonesPerSecond = relay.clonesPerSecond;
        const double ratio = clonesPerSecond > 0 ? relay.recipientsPerSecond / clonesPerSecond : 0;
        state.SetIterationTime(kMeasuredSeconds);
        state.counters["receivers"] = receivers;
        state.counters["broadcasts"] = double(relay.broadcasts);
        state.counters["undelivered"] = double(relay.undelivered);
        state.counters["recipients_per_s"] = relay.recipientsPerSecond;
        state.counters["delivered_per_s"] = relay.deliveredPerSecond;
        state.counters["clones_per_s"] = clonesPerSecond;
        state.counters["ratio"] = ratio;
        std::printf("TypingStateBroadcast relay: %.0f recipients/s on the main thread (%lld "
                    "broadcasts to %d members, %lld undelivered, %.0f/s delivered); cloning: "
                    "%.0f/s\n",
                    relay.recipientsPerSecond, static_cast<long long>(relay.broadcasts), receivers,
                    static_cast<long long>(relay.undelivered), relay.deliveredPerSecond,
                    clonesPerSecond);
        bench_support::checkThat("every broadcast delivered within the time-out",
                                 relay.undelivered == 0);
        bench_support::checkAtLeast("relay recipients over clones", ratio, 0.5);
    }
    clients.reset();
    core.reset();
    QDir(storageDir()).removeRecursively();
}
BENCHMARK(BM_TypingFanout)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kClientModeFlag) == 0) {
        return runClient(argc, argv);
    }
    // The core's per-connection debug lines would be timed along with it.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    return bench_support::runBenchmarks(argc, argv);
}
