// How fast new messages reach the members of a room: 1,000 (or 20) users of
// one room, each logged in once over TLS from client child processes that
// count the frames they receive; the engine in this process creates
// messages, a few per event-loop pass, for 10 s, and the server core fans
// each one out as TextMessageCreatedEvent to every member's connection.
// The reference, in the same run, is a 4-thread TLS writer pushing the same
// encoded frames to the same clients over connections of its own, many
// frames per write. The run fails when a figure misses its target, when
// messages do not arrive in time or when the server closed connections.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchCertificate.h"
#include "BenchClientProcesses.h"
#include "BenchServerCore.h"
#include "BenchSupport.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "FanoutClientProcess.h"
#include "QuorixServer.h"
#include "ReferenceFrameWriter.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomProperties.h"
#include "RoomType.h"
#include "TcpConnection.h"
#include "TextMessage.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationList.h"
#include "serialization/DataFrame.h"

using bench_support::Clock;

namespace {

constexpr int kLargeRoom = 1000;
constexpr int kClientProcesses = 4;
constexpr qint64 kRoomId = 1;
constexpr qint64 kAuthorId = 1;
constexpr int kMessagesPerPass = 3;
constexpr double kMeasuredSeconds = 10;
// Messages created but not yet counted by every member: enough to keep
// every stage busy, bounded so that the queues ahead of the sockets stay
// small.
constexpr qint64 kMaxMessagesInFlight = 256;

const QString kText = QStringLiteral("A message of ordinary length, as people write them.");

QString storageDir()
{
    return bench_support::benchFolder() + QStringLiteral("/fanout_bench");
}

QString databasePath()
{
    return server_bench_support::serverDatabasePath(storageDir());
}

// The members and their room, written through the engine before the server
// starts on the same database.
void prepareStorage(int memberCount)
{
    QDir(storageDir()).removeRecursively();
    QDir().mkpath(storageDir());
    Storage *cache = nullptr;
    auto engine = bench_support::engineOverCache(databasePath(), &cache);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    UserToRoomRelationList members;
    for (int i = 0; i < memberCount; ++i) {
        const qint64 userId = kAuthorId + i;
        engine->userEngine()->createUser(
            User(userId, fanout_bench::userName(i), User::passwordHash(fanout_bench::password()),
                 UserStatus::Active, false, UserProperties(), now, now));
        members.append(UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
    }
    engine->roomEngine()->createRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("all hands"), RoomProperties(), now, now),
        members);
    bench_support::finishPass(databasePath());
}

// The children and what their lines say: "ready" with the logins and the
// reference connections, then "count" with the frames counted from the
// server and from the reference writer, and the logins still open.
class ClientProcesses
{
public:
    ClientProcesses(int members, quint16 serverPort, quint16 referencePort)
        : m_processes(kClientProcesses, [&](int p) {
            const int share = members / kClientProcesses;
            return QStringList {QString::fromLatin1(fanout_bench::kClientModeFlag),
                                QString::number(serverPort),
                                QString::number(referencePort),
                                QString::number(p * share),
                                QString::number(share),
                                QString::number(p)};
        })
    { }

    bool isReady() const { return m_processes.isReady(); }
    int loggedIn() const { return int(m_processes.readySum(0)); }
    int referenceConnections() const { return int(m_processes.readySum(1)); }
    qint64 serverFrames() const { return m_processes.countSum(0); }
    qint64 referenceFrames() const { return m_processes.countSum(1); }
    int stillLoggedIn() const { return int(m_processes.countSum(2)); }

private:
    BenchClientProcesses m_processes;
};

double threadCpuSeconds()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

struct Measured
{
    double deliveriesPerSecond = 0;
    // The main thread's processor time per delivery and per message, in
    // microseconds: what the one thread that finds every receiver spends.
    double mainThreadMicrosPerDelivery = 0;
    double mainThreadMicrosPerMessage = 0;
    qint64 messages = 0;
    qint64 undelivered = 0;
};

// The engine creates messages a few per event-loop pass, while fewer than
// the bound are on their way, for the measured time; the rate is what the
// clients counted in that time.
Measured measureServer(Engine *engine, const ClientProcesses &clients, int receivers)
{
    TextMessageEngine *messages = engine->textMessageEngine();
    qint64 passes = 0;
    double createSeconds = 0;
    qint64 fullPasses = 0;
    const qint64 countedBefore = clients.serverFrames();
    qint64 created = 0;
    QEventLoop loop;
    QTimer pass;
    pass.setInterval(0);
    const auto start = Clock::now();
    const double cpuStart = threadCpuSeconds();
    double cpuSeconds = 0;
    double seconds = 0;
    qint64 countedAtEnd = 0;
    QObject::connect(&pass, &QTimer::timeout, &loop, [&] {
        seconds = bench_support::secondsSince(start);
        if (seconds >= kMeasuredSeconds) {
            cpuSeconds = threadCpuSeconds() - cpuStart;
            countedAtEnd = clients.serverFrames();
            loop.quit();
            return;
        }
        ++passes;
        const qint64 onTheirWay = created - (clients.serverFrames() - countedBefore) / receivers;
        for (int i = 0; i < kMessagesPerPass && onTheirWay + i < kMaxMessagesInFlight; ++i) {
            const auto createStart = Clock::now();
            messages->createNewTextMessage(kAuthorId, kRoomId, 0, TextMessageType::Regular,
                                           TextMarkupType::TextPlain, kText,
                                           TextMessageProperties());
            createSeconds += bench_support::secondsSince(createStart);
            ++created;
        }
        if (onTheirWay >= kMaxMessagesInFlight) {
            ++fullPasses;
        }
    });
    pass.start();
    loop.exec();
    pass.stop();
    Measured result;
    result.deliveriesPerSecond = double(countedAtEnd - countedBefore) / seconds;
    result.messages = created;
    result.mainThreadMicrosPerDelivery
        = created > 0 ? cpuSeconds * 1e6 / double(created * receivers) : 0;
    result.mainThreadMicrosPerMessage = created > 0 ? cpuSeconds * 1e6 / double(created) : 0;
    std::fprintf(stderr, "fan-out: %lld passes, %lld with the bound reached, %.3f s creating\n",
                 static_cast<long long>(passes), static_cast<long long>(fullPasses), createSeconds);
    const qint64 expected = countedBefore + created * receivers;
    bench_support::serveUntil([&] { return clients.serverFrames() >= expected; }, 30000);
    result.undelivered = expected - clients.serverFrames();
    return result;
}

Measured measureReference(ReferenceFrameWriter *writer, const QList<QByteArray> &frames,
                          const ClientProcesses &clients)
{
    const qint64 countedBefore = clients.referenceFrames();
    const auto start = Clock::now();
    writer->start(frames);
    bench_support::serveUntil(
        [&] { return bench_support::secondsSince(start) >= kMeasuredSeconds; },
        int(kMeasuredSeconds * 1000) + 1000);
    const qint64 countedAtEnd = clients.referenceFrames();
    const double seconds = bench_support::secondsSince(start);
    writer->stop();
    Measured result;
    result.deliveriesPerSecond = double(countedAtEnd - countedBefore) / seconds;
    return result;
}

void BM_TextMessageFanout(benchmark::State &state)
{
    const int members = int(state.range(0));
    prepareStorage(members);
    auto core = std::make_unique<server_bench_support::BenchServerCore>(
        databasePath(), HostPort(QStringLiteral("127.0.0.1"), 0));
    QuorixServer *server = core->server();
    core->processRequests();
    ReferenceFrameWriter writer(server_bench_support::benchCertificate().loaded);

    auto clients = std::make_unique<ClientProcesses>(members, core->port(), writer.port());
    if (!bench_support::serveUntil([&] { return clients->isReady(); }, 300000)) {
        bench_support::failRun(state, "the clients did not log in in time");
        return;
    }
    const int receivers = clients->loggedIn();
    if (!bench_support::checkThat("every login and reference connection succeeded",
                                  receivers == members
                                      && clients->referenceConnections() == members)) {
        std::printf("%d of %d logins and %d of %d reference connections succeeded.\n", receivers,
                    members, clients->referenceConnections(), members);
    }
    if (receivers == 0) {
        bench_support::failRun(state, "nobody to deliver to");
        return;
    }
    // Presence and key events of the logins are still on their way; one
    // message through every connection shows the way is clear.
    Engine *engine = server->engine();
    const qint64 firstId = engine->textMessageEngine()->createNewTextMessage(
        kAuthorId, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, kText,
        TextMessageProperties());
    if (!bench_support::serveUntil([&] { return clients->serverFrames() >= receivers; }, 60000)) {
        bench_support::failRun(state, "the first message did not reach every member in time");
        return;
    }
    const QByteArray frame
        = DataFrame(client_server_protocol::TextMessageCreatedEvent(
                        engine->textMessageEngine()->findTextMessageByTextMessageId(firstId))
                        .toByteArray())
              .toByteArray();
    const QList<QByteArray> frames(kMessagesPerPass, frame);

    for (auto _ : state) {
        std::fprintf(stderr, "fan-out: measuring the server\n");
        const Measured measured = measureServer(engine, *clients, receivers);
        std::fprintf(stderr, "fan-out: measuring the reference\n");
        const Measured reference = measureReference(&writer, frames, *clients);
        const double ratio = reference.deliveriesPerSecond > 0
            ? measured.deliveriesPerSecond / reference.deliveriesPerSecond
            : 0;
        state.SetIterationTime(kMeasuredSeconds);
        state.counters["receivers"] = receivers;
        state.counters["messages"] = double(measured.messages);
        state.counters["undelivered"] = double(measured.undelivered);
        state.counters["deliveries_per_s"] = measured.deliveriesPerSecond;
        state.counters["reference_per_s"] = reference.deliveriesPerSecond;
        state.counters["ratio"] = ratio;
        state.counters["main_thread_us_per_delivery"] = measured.mainThreadMicrosPerDelivery;
        state.counters["main_thread_us_per_message"] = measured.mainThreadMicrosPerMessage;
        std::printf("TextMessageCreatedEvent deliveries: %.0f/s (%lld messages to %d members, %lld "
                    "undelivered, %d still logged in, main thread %.2f us per delivery, %.1f us "
                    "per message); reference TLS writer: %.0f/s; ratio %.2f\n",
                    measured.deliveriesPerSecond, static_cast<long long>(measured.messages),
                    receivers, static_cast<long long>(measured.undelivered),
                    clients->stillLoggedIn(), measured.mainThreadMicrosPerDelivery,
                    measured.mainThreadMicrosPerMessage, reference.deliveriesPerSecond, ratio);
        bench_support::checkThat("every message delivered within the time-out",
                                 measured.undelivered == 0);
        bench_support::checkThat("the server kept every connection",
                                 clients->stillLoggedIn() == receivers);
        if (members >= kLargeRoom) {
            bench_support::checkAtLeast("deliveries per second", measured.deliveriesPerSecond,
                                        200000);
            bench_support::checkAtLeast("deliveries over the reference writer's", ratio, 0.5);
        } else {
            bench_support::checkAtMost("main-thread microseconds per message",
                                       measured.mainThreadMicrosPerMessage, 25);
        }
    }
    clients.reset();
    core.reset();
    QDir(storageDir()).removeRecursively();
}
BENCHMARK(BM_TextMessageFanout)
    ->Arg(kLargeRoom)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], fanout_bench::kClientModeFlag) == 0) {
        return runFanoutClient(argc, argv);
    }
    // The core's per-connection debug lines would be timed along with it.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    return bench_support::runBenchmarks(argc, argv);
}
