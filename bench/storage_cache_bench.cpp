// The storage cache over 1,000,000 messages in 1,000 rooms, with 10,000
// users each in 10 rooms who have read all but the newest 10 messages of
// each of their rooms, and every unread summary, id-to-last-modified map,
// discussion chart and checksum held: a new message through the cache
// beside the same three calls on the storage, the same with only 100 held
// summaries, memory hits beside the storage's answers, and the heap the
// maps and charts take. A second database of 1,000 users, 100 rooms and
// 100,000 messages, each read by its author only, so that the snapshot is
// as large as it gets, measures loading the snapshot beside rebuilding its data
// from the tables. Every ratio is taken from times measured in this run.
#include <benchmark/benchmark.h>

#include "DiscussionChart.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "LocalDataItemDataType.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "UnreadTextMessagesSummary.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"
#include "serialization/ArgList.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QVariant>

#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 kRoomsPerUser = 10;
constexpr int kPageSize = 100;
constexpr int kInsertPasses = 40;
constexpr int kInsertsPerPass = 500;
constexpr qint64 kTimeBase = 1600000000000;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

bool isInTransaction(const QString &connectionName)
{
    const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    return sqlite3_get_autocommit(connection) == 0;
}

// Lets the storage's commit timer end the pass's transaction.
void finishPass(const QString &connectionName)
{
    QDeadlineTimer deadline(60000);
    QCoreApplication::processEvents();
    while (isInTransaction(connectionName) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Users, rooms and messages laid out by arithmetic: user u is in the rooms
// u, u + step, u + 2 step ... (modulo the room count, step = rooms / 10),
// so every room has users / rooms * 10 members. Message i is in room
// (i - 1) % rooms + 1; in each room every tenth message is a reply to the
// one before it and every fiftieth an issue; its author is one of the
// room's members. Either only the author has read a message, or every
// member has read all but the newest unreadPerRoom messages of each room.
class Layout
{
public:
    static constexpr qint64 kReadByAuthorOnly = -1;

    Layout(qint64 userCount, qint64 roomCount, qint64 messageCount, qint64 unreadPerRoom)
        : m_userCount(userCount)
        , m_roomCount(roomCount)
        , m_messageCount(messageCount)
        , m_unreadPerRoom(unreadPerRoom)
    { }

    qint64 userCount() const { return m_userCount; }
    qint64 roomCount() const { return m_roomCount; }
    qint64 messageCount() const { return m_messageCount; }

    QList<qint64> roomsOf(qint64 userId) const
    {
        QList<qint64> rooms;
        const qint64 step = m_roomCount / kRoomsPerUser;
        for (qint64 j = 0; j < kRoomsPerUser; ++j)
            rooms.append(((userId - 1) + j * step) % m_roomCount + 1);
        return rooms;
    }

    QList<qint64> membersOf(qint64 roomId) const
    {
        QList<qint64> members;
        const qint64 step = m_roomCount / kRoomsPerUser;
        for (qint64 j = 0; j < kRoomsPerUser; ++j) {
            const qint64 residue
                = (((roomId - 1) - j * step) % m_roomCount + m_roomCount) % m_roomCount;
            for (qint64 userId = residue + 1; userId <= m_userCount; userId += m_roomCount)
                members.append(userId);
        }
        std::sort(members.begin(), members.end());
        return members;
    }

    qint64 messagesPerRoom() const { return m_messageCount / m_roomCount; }

    qint64 authorIndex(qint64 indexInRoom, qint64 memberCount) const
    {
        return indexInRoom % memberCount;
    }

    bool isReadByEveryMember(qint64 indexInRoom) const
    {
        return m_unreadPerRoom != kReadByAuthorOnly
            && indexInRoom < messagesPerRoom() - m_unreadPerRoom;
    }

    TextMessage message(qint64 id) const
    {
        const qint64 roomId = (id - 1) % m_roomCount + 1;
        const qint64 indexInRoom = (id - 1) / m_roomCount;
        const qint64 parentId = indexInRoom % 10 == 9 ? id - m_roomCount : 0;
        const QList<qint64> members = membersOf(roomId);
        const qint64 authorId = members.at(authorIndex(indexInRoom, members.size()));
        const bool isIssue = indexInRoom % 50 == 0;
        TextMessageProperties properties;
        properties.textMessageReadTimestamps().insert(authorId, kTimeBase + id);
        if (isReadByEveryMember(indexInRoom))
            for (qint64 memberId : members)
                properties.textMessageReadTimestamps().insert(memberId, kTimeBase + id + 1);
        if (isIssue)
            properties.setIssueStatus(indexInRoom % 100 == 0 ? IssueStatus::ToDo
                                                             : IssueStatus::Done);
        return TextMessage(id, authorId, roomId, parentId,
                           isIssue ? TextMessageType::Issue : TextMessageType::Regular,
                           TextMarkupType::TextPlain,
                           QStringLiteral("Message number %1 of the benchmark").arg(id), properties,
                           kTimeBase + id, kTimeBase + id);
    }

private:
    qint64 m_userCount;
    qint64 m_roomCount;
    qint64 m_messageCount;
    qint64 m_unreadPerRoom;
};

// Writes the layout into a new database: users, rooms and memberships
// through the storage, the messages in one transaction through SQLite's own
// interface, which is much faster for a million rows.
bool buildDatabase(const QString &path, const Layout &layout)
{
    {
        StorageImpl storage(path);
        for (qint64 userId = 1; userId <= layout.userCount(); ++userId)
            storage.userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                               QStringLiteral("hash"), UserStatus::Active, false,
                                               UserProperties(), 1, 1));
        for (qint64 roomId = 1; roomId <= layout.roomCount(); ++roomId)
            storage.roomDao()->insertRoom(Room(roomId, RoomType::Public,
                                               QStringLiteral("room%1").arg(roomId),
                                               RoomProperties(), 1, 1));
        for (qint64 userId = 1; userId <= layout.userCount(); ++userId)
            for (qint64 roomId : layout.roomsOf(userId))
                storage.userToRoomRelationDao()->insertUserToRoomRelation(
                    UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
    sqlite3 *handle = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_prepare_v2(
        handle,
        "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
        "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, "
        "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    bool ok = insert
        && sqlite3_exec(handle, "BEGIN TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (qint64 id = 1; ok && id <= layout.messageCount(); ++id) {
        const TextMessage m = layout.message(id);
        const QByteArray text = m.text().toUtf8();
        const QByteArray properties = m.properties().toByteArray();
        sqlite3_bind_int64(insert, 1, m.textMessageId());
        sqlite3_bind_int64(insert, 2, m.userId());
        sqlite3_bind_int64(insert, 3, m.roomId());
        sqlite3_bind_int64(insert, 4, m.parentTextMessageId());
        sqlite3_bind_int(insert, 5, int(m.textMessageType().value()));
        sqlite3_bind_int(insert, 6, int(m.textMarkupType().value()));
        sqlite3_bind_blob(insert, 7, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 8, properties.constData(), int(properties.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 9, m.createdUtcMillis());
        sqlite3_bind_int64(insert, 10, m.lastModifiedUtcMillis());
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    ok = sqlite3_exec(handle, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK
        && ok;
    sqlite3_finalize(insert);
    sqlite3_close(handle);
    return ok;
}

// A database, the cache over it and the storage the cache wraps.
struct World
{
    explicit World(const Layout &layout)
        : layout(layout)
    { }

    bool open()
    {
        if (!dir.isValid())
            return false;
        path = dir.filePath(QStringLiteral("quorix_server_database_v9.db"));
        if (!buildDatabase(path, layout))
            return false;
        auto storage = std::make_unique<StorageImpl>(path);
        wrapped = storage.get();
        cache.reset(storage_cache_impl::StorageCacheImpl::create(storage.release()));
        nextTextMessageId = layout.messageCount() + 1;
        return true;
    }

    storage_cache_impl::StorageCacheImpl &cacheImpl()
    {
        return static_cast<storage_cache_impl::StorageCacheImpl &>(*cache);
    }

    // Every room's map, chart and checksum; the rooms' issue chart.
    void holdRooms()
    {
        TextMessageDao *messages = cache->textMessageDao();
        for (qint64 roomId = 1; roomId <= layout.roomCount(); ++roomId) {
            messages->textMessageIdToLastModifiedMap(roomId);
            messages->discussionChartByRoomId(roomId);
            messages->textMessageSummaryChecksum(roomId, kPageSize);
        }
        messages->issueChart(IssueFilter());
    }

    // Every user's unread messages as the table holds them (each message is
    // read by its author only), given to the cache the way a start finds
    // them: as a snapshot. The table would need one scan per user.
    bool loadAllSummaries()
    {
        ArgList unread;
        for (qint64 userId = 1; userId <= layout.userCount(); ++userId) {
            QMap<qint64, FlatSet<qint64>> byRoom;
            for (qint64 roomId : layout.roomsOf(userId)) {
                const QList<qint64> members = layout.membersOf(roomId);
                const qint64 memberIndex = members.indexOf(userId);
                QList<qint64> ids;
                for (qint64 index = 0; index < layout.messagesPerRoom(); ++index)
                    if (!layout.isReadByEveryMember(index)
                        && layout.authorIndex(index, members.size()) != memberIndex)
                        ids.append(index * layout.roomCount() + roomId);
                byRoom.insert(roomId, FlatSet<qint64>(ids));
            }
            unread.addByteArray(UnreadTextMessagesSummary(userId, byRoom).toByteArray());
        }
        ArgList payload;
        payload.addByteArray(unread.toByteArray());
        payload.addByteArray(ArgList().toByteArray());
        payload.addByteArray(ArgList().toByteArray());
        unread = ArgList();
        ArgList record;
        record.addInt16(1);
        record.addByteArray(payload.toByteArray());
        record.addByteArray(
            QCryptographicHash::hash(payload.toByteArray(), QCryptographicHash::Sha1));
        payload = ArgList();
        if (!cacheImpl().fromByteArray(record.toByteArray()))
            return false;
        // The table agrees, for a few users.
        for (qint64 userId : {qint64(1), layout.userCount() / 2, layout.userCount()})
            if (cache->textMessageDao()->unreadTextMessagesSummaryByUserId(userId)
                != wrapped->textMessageDao()->unreadTextMessagesSummaryByUserId(userId))
                return false;
        return true;
    }

    void holdSummaries(qint64 userCount)
    {
        for (qint64 userId = 1; userId <= userCount; ++userId)
            cache->textMessageDao()->unreadTextMessagesSummaryByUserId(userId);
    }

    // A new message in round-robin rooms, from one of the room's members,
    // who is the only one to have read it yet.
    TextMessage newMessage()
    {
        const qint64 id = nextTextMessageId++;
        const TextMessage like = layout.message((id - 1) % layout.messageCount() + 1);
        TextMessageProperties properties;
        properties.textMessageReadTimestamps().insert(like.userId(), kTimeBase + id);
        return TextMessage(id, like.userId(), like.roomId(), 0, TextMessageType::Regular,
                           TextMarkupType::TextPlain, like.text(), properties, kTimeBase + id,
                           kTimeBase + id);
    }

    Layout layout;
    QTemporaryDir dir;
    QString path;
    StorageImpl *wrapped = nullptr;
    std::unique_ptr<StorageCache> cache;
    qint64 nextTextMessageId = 0;
};

World &bigWorld()
{
    static World world(Layout(10000, 1000, 1000000, 10));
    return world;
}

// The seconds one cache insert and one find-insert-find on the storage
// take, in alternating passes so that neither gets the warmer file.
struct InsertCosts
{
    double cacheSeconds = 0;
    double storageSeconds = 0;
};

InsertCosts measureInserts(World &world, int passes, int perPass)
{
    InsertCosts costs;
    TextMessageDao *cached = world.cache->textMessageDao();
    TextMessageDao *storage = world.wrapped->textMessageDao();
    for (int pass = 0; pass < passes; ++pass) {
        const auto cacheStart = Clock::now();
        for (int i = 0; i < perPass; ++i)
            cached->insertTextMessage(world.newMessage());
        finishPass(world.path);
        costs.cacheSeconds += secondsSince(cacheStart);
        // The storage's own messages go behind the cache's back; nothing
        // measured later reads them through the cache.
        const auto storageStart = Clock::now();
        for (int i = 0; i < perPass; ++i) {
            const TextMessage message = world.newMessage();
            benchmark::DoNotOptimize(
                storage->findTextMessageByTextMessageId(message.textMessageId()));
            storage->insertTextMessage(message);
            benchmark::DoNotOptimize(
                storage->findTextMessageByTextMessageId(message.textMessageId()));
        }
        finishPass(world.path);
        costs.storageSeconds += secondsSince(storageStart);
    }
    costs.cacheSeconds /= double(passes) * perPass;
    costs.storageSeconds /= double(passes) * perPass;
    return costs;
}

// The cache's insert time over the storage's measured beside it, with every
// summary held; the run with fewer held summaries compares against it.
double g_insertRatioWithAllSummaries = 0;
double g_insertSecondsWithAllSummaries = 0;

void BM_HeldMapsAndChartsHeap(benchmark::State &state)
{
    World &world = bigWorld();
    for (auto _ : state) {
        if (!world.cache && !world.open()) {
            state.SkipWithError("cannot build the database");
            return;
        }
        world.cache->clearCaches();
        const size_t beforeSummaries = heapInUse();
        if (!world.loadAllSummaries()) {
            state.SkipWithError("the summaries differ from the table's");
            return;
        }
        malloc_trim(0);
        state.counters["summaries_heap_bytes_per_user"]
            = double(heapInUse() - beforeSummaries) / double(world.layout.userCount());

        const size_t before = heapInUse();
        const auto start = Clock::now();
        world.holdRooms();
        state.SetIterationTime(secondsSince(start));
        state.counters["heap_bytes_per_held_message"]
            = double(heapInUse() - before) / double(world.layout.messageCount());
        state.counters["limit_bytes_per_message"] = 256;
        finishPass(world.path);
    }
}

void BM_NewMessageThroughTheCacheWithAllSummariesHeld(benchmark::State &state)
{
    World &world = bigWorld();
    if (!world.cache) {
        state.SkipWithError("the database was not built");
        return;
    }
    for (auto _ : state) {
        const InsertCosts costs = measureInserts(world, kInsertPasses, kInsertsPerPass);
        state.SetIterationTime(costs.cacheSeconds * kInsertPasses * kInsertsPerPass);
        g_insertSecondsWithAllSummaries = costs.cacheSeconds;
        g_insertRatioWithAllSummaries = costs.cacheSeconds / costs.storageSeconds;
        state.counters["held_summaries"] = double(world.layout.userCount());
        state.counters["cache_us_per_message"] = costs.cacheSeconds * 1e6;
        state.counters["storage_find_insert_find_us"] = costs.storageSeconds * 1e6;
        state.counters["cache_to_storage_ratio"] = costs.cacheSeconds / costs.storageSeconds;
        state.counters["limit_ratio"] = 2;
    }
}

// Seconds per call, over enough calls to be measurable.
double secondsPerCall(int calls, const std::function<void(int)> &call)
{
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        call(i);
    return secondsSince(start) / calls;
}

// One hit, beside the storage answering the same question.
void runHit(benchmark::State &state, int cacheCalls, int storageCalls,
            const std::function<void(Storage &, int)> &ask)
{
    World &world = bigWorld();
    if (!world.cache) {
        state.SkipWithError("the database was not built");
        return;
    }
    for (auto _ : state) {
        ask(*world.cache, 0); // held from here on
        const double cache = secondsPerCall(cacheCalls, [&](int i) { ask(*world.cache, i); });
        const double storage = secondsPerCall(storageCalls, [&](int i) { ask(*world.wrapped, i); });
        state.SetIterationTime(cache * cacheCalls);
        state.counters["cache_ns_per_call"] = cache * 1e9;
        state.counters["storage_ns_per_call"] = storage * 1e9;
        state.counters["storage_to_cache_ratio"] = storage / cache;
        state.counters["limit_ratio"] = 10;
    }
}

void BM_HitUserById(benchmark::State &state)
{
    runHit(state, 200000, 20000, [](Storage &s, int i) {
        benchmark::DoNotOptimize(s.userDao()->findUserByUserId(1 + i % 100));
    });
}

void BM_HitUserByName(benchmark::State &state)
{
    runHit(state, 200000, 20000, [](Storage &s, int i) {
        benchmark::DoNotOptimize(
            s.userDao()->findUserByUserName(QStringLiteral("user%1").arg(9000 + i % 100)));
    });
}

void BM_HitMessage(benchmark::State &state)
{
    World &world = bigWorld();
    if (world.cache)
        for (qint64 id = 1; id <= 100; ++id)
            world.cache->textMessageDao()->findTextMessageByTextMessageId(id * 997);
    runHit(state, 200000, 20000, [](Storage &s, int i) {
        benchmark::DoNotOptimize(
            s.textMessageDao()->findTextMessageByTextMessageId((1 + i % 100) * 997));
    });
}

void BM_HitDiscussionChart(benchmark::State &state)
{
    runHit(state, 100000, 200, [](Storage &s, int i) {
        benchmark::DoNotOptimize(s.textMessageDao()->discussionChartByRoomId(1 + i % 1000));
    });
}

void BM_HitSummaryChecksum(benchmark::State &state)
{
    runHit(state, 100000, 200, [](Storage &s, int i) {
        benchmark::DoNotOptimize(
            s.textMessageDao()->textMessageSummaryChecksum(1 + i % 1000, kPageSize));
    });
}

void BM_NewMessageThroughTheCacheWithHundredSummariesHeld(benchmark::State &state)
{
    World &world = bigWorld();
    if (!world.cache || g_insertSecondsWithAllSummaries <= 0) {
        state.SkipWithError("the insert with all summaries held did not run");
        return;
    }
    for (auto _ : state) {
        world.cache->clearCaches();
        world.holdRooms();
        world.holdSummaries(100);
        finishPass(world.path);
        const InsertCosts costs = measureInserts(world, kInsertPasses, kInsertsPerPass);
        state.SetIterationTime(costs.cacheSeconds * kInsertPasses * kInsertsPerPass);
        state.counters["held_summaries"] = 100;
        state.counters["cache_us_per_message"] = costs.cacheSeconds * 1e6;
        state.counters["storage_find_insert_find_us"] = costs.storageSeconds * 1e6;
        state.counters["cache_to_storage_ratio"] = costs.cacheSeconds / costs.storageSeconds;
        // Taken against the storage's time of the same passes too, which
        // drifts as the file grows and the page cache changes.
        const double ratio = costs.cacheSeconds / costs.storageSeconds;
        state.counters["change_from_all_held_percent"] = 100.0
            * (costs.cacheSeconds - g_insertSecondsWithAllSummaries)
            / g_insertSecondsWithAllSummaries;
        state.counters["change_of_ratio_percent"]
            = 100.0 * (ratio - g_insertRatioWithAllSummaries) / g_insertRatioWithAllSummaries;
        state.counters["limit_change_percent"] = 20;
    }
    // Nothing of this size needs saving when the cache goes.
    world.cache->clearCaches();
}

void BM_SnapshotLoadVersusRebuild(benchmark::State &state)
{
    World world(Layout(1000, 100, 100000, Layout::kReadByAuthorOnly));
    if (!world.open()) {
        state.SkipWithError("cannot build the database");
        return;
    }
    const QList<int> pageSizes {kPageSize, 500};
    TextMessageDao *messages = world.cache->textMessageDao();
    // Rebuilding: the first request of every saved item after a start
    // without a snapshot.
    const auto rebuild = [&]() {
        for (qint64 userId = 1; userId <= world.layout.userCount(); ++userId)
            messages->unreadTextMessagesSummaryByUserId(userId);
        for (qint64 roomId = 1; roomId <= world.layout.roomCount(); ++roomId) {
            messages->discussionChartByRoomId(roomId);
            for (int pageSize : pageSizes)
                messages->textMessageSummaryChecksum(roomId, pageSize);
        }
    };
    rebuild();
    finishPass(world.path);
    for (auto _ : state) {
        world.cache->saveSnapshot();
        finishPass(world.path);
        const QList<LocalDataItem> rows
            = world.wrapped->localDataItemDao()->selectLocalDataItemsByDataType(
                LocalDataItemDataType::StorageCache, -1);
        const qint64 rowBytes = rows.isEmpty() ? 0 : rows.constFirst().data().size();
        world.cache->clearCaches();

        const auto loadStart = Clock::now();
        world.cacheImpl().loadFromLocalDataItem();
        const double loadSeconds = secondsSince(loadStart);
        const QString loaded = world.cache->toString();
        finishPass(world.path);

        world.cache->clearCaches();
        const auto rebuildStart = Clock::now();
        rebuild();
        const double rebuildSeconds = secondsSince(rebuildStart);
        finishPass(world.path);

        state.SetIterationTime(loadSeconds);
        state.counters["snapshot_row_bytes"] = double(rowBytes);
        state.counters["load_ms"] = loadSeconds * 1e3;
        state.counters["rebuild_ms"] = rebuildSeconds * 1e3;
        state.counters["rebuild_to_load_ratio"] = rebuildSeconds / loadSeconds;
        state.counters["limit_ratio"] = 10;
        if (!loaded.contains(QStringLiteral("m_unreadTextMessagesSummaryCache.size()=1000")))
            state.SkipWithError("the snapshot did not load");
        std::printf("snapshot row: %lld bytes for %lld users, %lld rooms, %lld messages\n",
                    static_cast<long long>(rowBytes),
                    static_cast<long long>(world.layout.userCount()),
                    static_cast<long long>(world.layout.roomCount()),
                    static_cast<long long>(world.layout.messageCount()));
    }
    world.cache->clearCaches();
}

BENCHMARK(BM_HeldMapsAndChartsHeap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewMessageThroughTheCacheWithAllSummariesHeld)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitUserById)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitUserByName)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitMessage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitDiscussionChart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitSummaryChecksum)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewMessageThroughTheCacheWithHundredSummariesHeld)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotLoadVersusRebuild)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The storage's commit timer needs an event loop.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bigWorld().cache.reset();
    return 0;
}
