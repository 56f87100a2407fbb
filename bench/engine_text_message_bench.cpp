// New messages made through the engine as the server makes them (engine over
// the storage cache over the SQLite storage, one listener connected) in a
// room of 100 members, against the same rows written straight on the SQLite
// storage with nextTextMessageId and insertTextMessage, in passes of 100 and
// 10,000 messages, each pass committed, in the same run. "ratio" is the
// straight writes' time over the engine's (1.0 = the engine costs nothing on
// top); it should stay at 0.33 or above.
//
// The second benchmark deletes a top-level message with 1,000 replies through
// the engine over the cache, in a room of 10,000 messages and in one of
// 1,000,000, in the same run. "ratio" is the large room's time over the small
// one's; it should stay at 2.0 or below, which it cannot if anything copies
// the room's whole discussion chart per write.

#include "BenchSupport.h"
#include "EngineEvent.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageImpl.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

using namespace bench_support;

constexpr qint64 kRoomId = 1;
constexpr qint64 kAuthorId = 1;

void writeRoom(Storage *storage, int memberCount)
{
    storage->roomDao()->insertRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 2));
    for (qint64 userId = 1; userId <= memberCount; ++userId) {
        storage->userDao()->insertUser(benchUser(userId));
        storage->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
    }
}

// What every server has on the engine's feed: something that looks at each
// event.
class Listener : public QObject
{
    Q_OBJECT
public:
    qint64 m_count = 0;

public slots:
    void onEngineEvent(const EngineEvent &event)
    {
        benchmark::DoNotOptimize(event.type());
        ++m_count;
    }
};

void CreateNewTextMessage(benchmark::State &state)
{
    const int passSize = int(state.range(0));
    QTemporaryDir directory(benchFolder() + QStringLiteral("/engine-text-message-bench-XXXXXX"));
    const QString enginePath = directory.filePath(QStringLiteral("engine.db"));
    const QString storagePath = directory.filePath(QStringLiteral("storage.db"));
    Storage *cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> engine = engineOverCache(enginePath, &cache);
    writeRoom(cache, 100);
    commitPass(enginePath);
    Listener listener;
    QObject::connect(engine.get(), &Engine::engineEvent, &listener, &Listener::onEngineEvent);
    StorageImpl storage(storagePath);
    writeRoom(&storage, 100);
    commitPass(storagePath);
    TextMessageEngine *messages = engine->textMessageEngine();
    TextMessageDao *dao = storage.textMessageDao();
    const QString text = QStringLiteral("A message of ordinary length, as people write them.");

    double engineSeconds = 0;
    double storageSeconds = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const Clock::time_point engineStart = Clock::now();
        for (int i = 0; i < passSize; ++i) {
            benchmark::DoNotOptimize(messages->createNewTextMessage(
                kAuthorId, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                TextMessageProperties()));
        }
        commitPass(enginePath);
        const double engineTime = secondsSince(engineStart);

        const Clock::time_point storageStart = Clock::now();
        for (int i = 0; i < passSize; ++i) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            TextMessageProperties properties;
            properties.textMessageReadTimestamps().insert(kAuthorId, now);
            dao->insertTextMessage(TextMessage(dao->nextTextMessageId(), kAuthorId, kRoomId, 0,
                                               TextMessageType::Regular, TextMarkupType::TextPlain,
                                               text, properties, now, now));
        }
        commitPass(storagePath);
        const double storageTime = secondsSince(storageStart);

        state.SetIterationTime(engineTime);
        engineSeconds += engineTime;
        storageSeconds += storageTime;
        rows += passSize;
    }
    if (messages->textMessageCount() != rows || dao->textMessageCount() != rows
        || listener.m_count != rows) {
        state.SkipWithError("rows or events went missing");
        return;
    }
    bench_support::reportEngineAgainstStorage(state, rows, engineSeconds, storageSeconds);
    const std::string figure = "engine message creation over straight storage writes, passes of "
        + std::to_string(passSize);
    bench_support::checkAtLeast(figure.c_str(), storageSeconds / engineSeconds, 0.33);
}

BENCHMARK(CreateNewTextMessage)->Arg(100)->Arg(10000)->UseManualTime()->MinTime(1.0);

constexpr int kReplyCount = 1000;
// Above every filler id.
constexpr qint64 kDiscussionIdBase = 100000000;

// A room of messageCount top-level messages, written in one transaction on
// the file before any storage opens it.
void writeFiller(const QString &path, qint64 messageCount)
{
    {
        StorageImpl storage(path);
        writeRoom(&storage, 2);
        commitPass(path);
    }
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TEXT_MESSAGE VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)", -1,
                       &insert, nullptr);
    const QByteArray properties = TextMessageProperties().toByteArray();
    const QByteArray text("filler");
    for (qint64 id = 1; id <= messageCount; ++id) {
        sqlite3_bind_int64(insert, 1, id);
        sqlite3_bind_int64(insert, 2, kAuthorId);
        sqlite3_bind_int64(insert, 3, kRoomId);
        sqlite3_bind_int(insert, 4, int(TextMessageType(TextMessageType::Regular).value()));
        sqlite3_bind_int(insert, 5, int(TextMarkupType(TextMarkupType::TextPlain).value()));
        sqlite3_bind_text(insert, 6, text.constData(), int(text.size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 7, properties.constData(), int(properties.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 8, 1000 + id);
        sqlite3_bind_int64(insert, 9, 1000 + id);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Room
{
    QString path;
    Storage *cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> engine;
    double seconds = 0;
};

std::unique_ptr<Room> openRoom(const QString &directory, const QString &name, qint64 messageCount)
{
    auto room = std::make_unique<Room>();
    room->path = directory + QLatin1Char('/') + name;
    writeFiller(room->path, messageCount);
    room->engine = engineOverCache(room->path, &room->cache);
    // The server has the room's derived data in memory long before anyone
    // deletes in it.
    TextMessageEngine *messages = room->engine->textMessageEngine();
    benchmark::DoNotOptimize(messages->discussionChartByRoomId(kRoomId).isNull());
    benchmark::DoNotOptimize(messages->textMessageIdToLastModifiedMap(kRoomId).entityIds().size());
    return room;
}

// Untimed: a fresh top-level message with its replies, through the cache so
// that its derived data follows.
qint64 writeDiscussion(Room &room, qint64 pass)
{
    TextMessageDao *dao = room.cache->textMessageDao();
    const qint64 topId = kDiscussionIdBase + pass * (kReplyCount + 1);
    const QString text = QStringLiteral("discussion");
    dao->insertTextMessage(TextMessage(topId, kAuthorId, kRoomId, 0, TextMessageType::Regular,
                                       TextMarkupType::TextPlain, text, TextMessageProperties(),
                                       5000, 5000));
    for (qint64 i = 1; i <= kReplyCount; ++i) {
        dao->insertTextMessage(TextMessage(topId + i, 1 + i % 2, kRoomId, topId,
                                           TextMessageType::Regular, TextMarkupType::TextPlain,
                                           text, TextMessageProperties(), 5000 + i, 5000 + i));
    }
    commitPass(room.path);
    return topId;
}

double timeDeletion(Room &room, qint64 topId)
{
    const Clock::time_point start = Clock::now();
    room.engine->textMessageEngine()->deleteTextMessage(topId);
    commitPass(room.path);
    return secondsSince(start);
}

void DeleteDiscussion(benchmark::State &state)
{
    QTemporaryDir directory(benchFolder() + QStringLiteral("/engine-delete-bench-XXXXXX"));
    std::unique_ptr<Room> small = openRoom(directory.path(), QStringLiteral("small.db"), 10000);
    std::unique_ptr<Room> large = openRoom(directory.path(), QStringLiteral("large.db"), 1000000);

    qint64 pass = 0;
    for (auto _ : state) {
        const qint64 smallTop = writeDiscussion(*small, pass);
        const qint64 largeTop = writeDiscussion(*large, pass);
        const double smallTime = timeDeletion(*small, smallTop);
        const double largeTime = timeDeletion(*large, largeTop);
        state.SetIterationTime(largeTime);
        small->seconds += smallTime;
        large->seconds += largeTime;
        ++pass;
    }
    if (small->engine->textMessageEngine()->textMessageCount() != 10000
        || large->engine->textMessageEngine()->textMessageCount() != 1000000) {
        state.SkipWithError("the discussions were not deleted");
        return;
    }
    const double passes = double(pass);
    state.counters["small_room_ms"] = benchmark::Counter(small->seconds * 1000 / passes);
    state.counters["large_room_ms"] = benchmark::Counter(large->seconds * 1000 / passes);
    state.counters["ratio"] = benchmark::Counter(large->seconds / small->seconds);
}

BENCHMARK(DeleteDiscussion)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The engine's per-message debug timings would otherwise measure the
    // console; the server's log level keeps them out as well.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return bench_support::runBenchmarks(argc, argv);
}

#include "engine_text_message_bench.moc"
