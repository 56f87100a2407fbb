// How fast new messages reach the members of a room: 1,000 (or 20) users of
// one room, each logged in once over TLS from client child processes that
// count the frames they receive; the engine in this process creates
// messages, a few per event-loop pass, for 10 s, and the server core fans
// each one out as TextMessageCreatedEvent to every member's connection.
// The reference, in the same run, is a 4-thread TLS writer pushing the same
// encoded frames to the same clients over connections of its own, many
// frames per write. The run fails when a figure misses its target, when
// messages do not arrive in time or when the server closed connections.
// Interleaved with the server's passes, a pass of the same number of
// messages goes through SQLite directly on a copy of the database: the
// statements the storage must run for them, in the same journal mode, with
// nothing of Qt, the cache or the engine around them. Its processor time is
// taken out of the main thread's and reported beside it.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

QString directDatabasePath()
{
    return storageDir() + QStringLiteral("/direct_reference.db");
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
    engine.reset();
    QFile::copy(databasePath(), directDatabasePath());
}

// What the storage must do for a pass of new messages, through SQLite's own
// interface: the text messages' id counter read and written at the first
// id and written again before the commit, and per message the look-up by
// id (every column read, as the storage reads them) and the insert; one
// transaction, committed in the database's own journal mode.
class DirectStoragePass
{
public:
    // The counter row of the text messages.
    static constexpr int kTextMessageEntityType = 3;

    explicit DirectStoragePass(const QString &path)
    {
        m_isValid
            = sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr)
                == SQLITE_OK
            && sqlite3_exec(m_handle, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr)
                == SQLITE_OK
            && prepare("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = ?",
                       &m_readCounter)
            && prepare("UPDATE ID_COUNTER SET NEXT_ENTITY_ID = ? WHERE ENTITY_TYPE = ?",
                       &m_writeCounter)
            && prepare("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?", &m_find)
            && prepare("INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, "
                       "PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, "
                       "TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
                       "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       &m_insert);
        // The server's counter row exists from its first message on, made
        // before its passes are measured.
        const QByteArray counterRow = "INSERT OR IGNORE INTO ID_COUNTER VALUES ("
            + QByteArray::number(kTextMessageEntityType) + ", 1)";
        m_isValid = m_isValid
            && sqlite3_exec(m_handle, counterRow.constData(), nullptr, nullptr, nullptr)
                == SQLITE_OK;
        m_text = kText.toUtf8();
    }

    ~DirectStoragePass()
    {
        for (sqlite3_stmt *statement : {m_readCounter, m_writeCounter, m_find, m_insert}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(m_handle);
    }

    bool isValid() const { return m_isValid; }

    bool run(int messages)
    {
        bool ok = sqlite3_exec(m_handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_bind_int(m_readCounter, 1, kTextMessageEntityType);
        ok = ok && sqlite3_step(m_readCounter) == SQLITE_ROW;
        qint64 next = ok ? sqlite3_column_int64(m_readCounter, 0) : 0;
        sqlite3_reset(m_readCounter);
        ok = ok && writeCounter(next + 1);
        for (int i = 0; ok && i < messages; ++i) {
            const qint64 id = next++;
            sqlite3_bind_int64(m_find, 1, id);
            int step = sqlite3_step(m_find);
            while (step == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(m_find); ++column) {
                    sqlite3_column_blob(m_find, column);
                }
                step = sqlite3_step(m_find);
            }
            sqlite3_reset(m_find);
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            TextMessageProperties properties;
            properties.textMessageReadTimestamps().insert(kAuthorId, now);
            const QByteArray propertyBytes = properties.toByteArray();
            sqlite3_bind_int64(m_insert, 1, id);
            sqlite3_bind_int64(m_insert, 2, kAuthorId);
            sqlite3_bind_int64(m_insert, 3, kRoomId);
            sqlite3_bind_int64(m_insert, 4, 0);
            sqlite3_bind_int(m_insert, 5, int(TextMessageType(TextMessageType::Regular).value()));
            sqlite3_bind_int(m_insert, 6, int(TextMarkupType(TextMarkupType::TextPlain).value()));
            sqlite3_bind_text(m_insert, 7, m_text.constData(), int(m_text.size()), SQLITE_STATIC);
            sqlite3_bind_blob(m_insert, 8, propertyBytes.constData(), int(propertyBytes.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(m_insert, 9, now);
            sqlite3_bind_int64(m_insert, 10, now);
            ok = step == SQLITE_DONE && sqlite3_step(m_insert) == SQLITE_DONE;
            sqlite3_reset(m_insert);
        }
        ok = ok && writeCounter(next);
        if (!ok) {
            tellError("a direct storage pass failed");
        }
        const bool isEnded
            = sqlite3_exec(m_handle, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr)
            == SQLITE_OK;
        if (!isEnded) {
            tellError("a direct storage pass did not end");
        }
        return isEnded && ok;
    }

private:
    void tellError(const char *what)
    {
        if (!m_isErrorTold) {
            m_isErrorTold = true;
            std::fprintf(stderr, "fan-out: %s: %s\n", what, sqlite3_errmsg(m_handle));
        }
    }

    bool prepare(const char *sql, sqlite3_stmt **statement)
    {
        return sqlite3_prepare_v2(m_handle, sql, -1, statement, nullptr) == SQLITE_OK;
    }

    bool writeCounter(qint64 next)
    {
        sqlite3_bind_int64(m_writeCounter, 1, next);
        sqlite3_bind_int(m_writeCounter, 2, kTextMessageEntityType);
        const bool ok = sqlite3_step(m_writeCounter) == SQLITE_DONE;
        sqlite3_reset(m_writeCounter);
        return ok;
    }

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_readCounter = nullptr;
    sqlite3_stmt *m_writeCounter = nullptr;
    sqlite3_stmt *m_find = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    QByteArray m_text;
    bool m_isValid = false;
    bool m_isErrorTold = false;
};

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
    // The same passes' storage statements through SQLite directly.
    double directMicrosPerMessage = 0;
    bool isDirectOk = true;
    qint64 messages = 0;
    qint64 undelivered = 0;
};

// The engine creates messages a few per event-loop pass, while fewer than
// the bound are on their way, for the measured time; the rate is what the
// clients counted in that time.
Measured measureServer(Engine *engine, const ClientProcesses &clients, int receivers,
                       DirectStoragePass *direct)
{
    double directSeconds = 0;
    qint64 directMessages = 0;
    bool isDirectOk = true;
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
        const qint64 createdBefore = created;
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
        if (direct && created > createdBefore) {
            const double directStart = threadCpuSeconds();
            isDirectOk = direct->run(int(created - createdBefore)) && isDirectOk;
            directSeconds += threadCpuSeconds() - directStart;
            directMessages += created - createdBefore;
        }
    });
    pass.start();
    loop.exec();
    pass.stop();
    Measured result;
    result.deliveriesPerSecond = double(countedAtEnd - countedBefore) / seconds;
    result.messages = created;
    // The direct passes ran on the same thread, between the server's.
    cpuSeconds -= directSeconds;
    result.mainThreadMicrosPerDelivery
        = created > 0 ? cpuSeconds * 1e6 / double(created * receivers) : 0;
    result.mainThreadMicrosPerMessage = created > 0 ? cpuSeconds * 1e6 / double(created) : 0;
    result.directMicrosPerMessage
        = directMessages > 0 ? directSeconds * 1e6 / double(directMessages) : 0;
    result.isDirectOk = isDirectOk;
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

    // Only where the main thread's time per message is the figure: in the
    // large room the socket threads set the pace.
    std::unique_ptr<DirectStoragePass> direct;
    if (members < kLargeRoom) {
        direct = std::make_unique<DirectStoragePass>(directDatabasePath());
        if (!direct->isValid()) {
            bench_support::failRun(state, "the direct storage reference could not be opened");
            return;
        }
    }
    for (auto _ : state) {
        std::fprintf(stderr, "fan-out: measuring the server\n");
        const Measured measured = measureServer(engine, *clients, receivers, direct.get());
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
            state.counters["direct_storage_us_per_message"] = measured.directMicrosPerMessage;
            std::printf("The same passes' storage statements through SQLite directly: %.1f us per "
                        "message; the main thread's %.1f us per message are %.2f of that\n",
                        measured.directMicrosPerMessage, measured.mainThreadMicrosPerMessage,
                        measured.directMicrosPerMessage > 0
                            ? measured.mainThreadMicrosPerMessage / measured.directMicrosPerMessage
                            : 0);
            bench_support::checkThat("every direct storage pass committed", measured.isDirectOk);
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
