// One room of 1,000,000 text messages: inserting them through the storage in
// passes of 10,000 (beside the same rows through SQLite's C interface in the
// same run), then building the discussion chart, the id-to-last-modified map
// with its page checksums and a user's unread summary from the rows.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DiscussionChart.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "Room.h"
#include "RoomDao.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "UnreadTextMessagesSummary.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageImpl.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace bench_support;

constexpr qint64 kMessageCount = 1000000;
// Divides kMessageCount evenly into 100 passes. The insert loop steps by this size and fills a
// whole pass each time, so a size that left a remainder would write rows past kMessageCount.
constexpr qint64 kPassSize = 10000;
constexpr qint64 kRoomId = 1;
constexpr qint64 kAuthorId = 1;
constexpr qint64 kReaderId = 2;
constexpr int kPageSize = 100;

// Every tenth message is a reply under the top-level message before it; the
// reader has read two messages out of three.
TextMessage messageNumber(qint64 id)
{
    TextMessageProperties properties;
    properties.textMessageReadTimestamps().insert(kAuthorId, 1700000000000 + id);
    // Ids divisible by 3 get no reader timestamp: 3, 6, 9 and so on up to 999999, which makes
    // 333333 of the 1000000 messages.
    if (id % 3 != 0)
        properties.textMessageReadTimestamps().insert(kReaderId, 1700000000500 + id);
    // Message 10 gets parent 9 and message 20 parent 19; all others get 0. A parent's id ends in
    // 9, so it is itself top-level, and because ids are inserted in ascending order it is already
    // stored when its reply comes.
    const qint64 parentId = id % 10 == 0 ? id - 1 : 0;
    return TextMessage(id, kAuthorId, kRoomId, parentId, TextMessageType::Regular,
                       TextMarkupType::TextPlain,
                       QStringLiteral("Message number %1 of the benchmark room").arg(id),
                       properties, 1600000000000 + id, 1650000000000 + id);
}

// Writes the rows that the messages refer to by id. The users and the room go in before the
// relations that name them both.
void createUsersAndRoom(Storage &storage)
{
    for (qint64 userId : {kAuthorId, kReaderId}) {
        storage.userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                           QStringLiteral("hash"), UserStatus::Active, false,
                                           UserProperties(), 1, 1));
    }
    storage.roomDao()->insertRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("bench"), RoomProperties(), 1, 1));
    for (qint64 userId : {kAuthorId, kReaderId}) {
        storage.userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
    }
}

// The same insert as the storage's, on a connection of SQLite's own.
class DirectInserter
{
public:
    // Opens without the create flag, so the file must already exist with its schema. If the file
    // or the TEXT_MESSAGE table is absent, the prepare leaves m_insert null, which isValid()
    // reports.
    explicit DirectInserter(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite keeps this setting per connection, so it has to be switched on here even if
        // another connection to the file had it on.
        sqlite3_exec(m_handle, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            m_handle,
            "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
            "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, "
            "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &m_insert, nullptr);
    }
    ~DirectInserter()
    {
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has unfinalized statements. Both calls accept null, so a half-opened object can be
        // destroyed too.
        sqlite3_finalize(m_insert);
        sqlite3_close(m_handle);
    }

    // A failed open can still hand back a handle, so the handle alone proves little; the prepared
    // statement shows that the table was found as well.
    bool isValid() const { return m_handle && m_insert; }

    // Writes ids firstId to firstId + count - 1 in one transaction. The first failing step ends
    // the loop, and the result is then false even if the COMMIT succeeds.
    bool insertPass(qint64 firstId, qint64 count)
    {
        bool ok
            = sqlite3_exec(m_handle, "BEGIN TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (qint64 id = firstId; ok && id < firstId + count; ++id) {
            const TextMessage m = messageNumber(id);
            const QByteArray text = m.text().toUtf8();
            const QByteArray properties = m.properties().toByteArray();
            sqlite3_bind_int64(m_insert, 1, m.textMessageId());
            sqlite3_bind_int64(m_insert, 2, m.userId());
            sqlite3_bind_int64(m_insert, 3, m.roomId());
            sqlite3_bind_int64(m_insert, 4, m.parentTextMessageId());
            sqlite3_bind_int(m_insert, 5, int(m.textMessageType().value()));
            sqlite3_bind_int(m_insert, 6, int(m.textMarkupType().value()));
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since text and properties die at the
            // end of each turn of the loop while the statement keeps its bindings.
            sqlite3_bind_blob(m_insert, 7, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(m_insert, 8, properties.constData(), int(properties.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(m_insert, 9, m.createdUtcMillis());
            sqlite3_bind_int64(m_insert, 10, m.lastModifiedUtcMillis());
            ok = sqlite3_step(m_insert) == SQLITE_DONE;
            // A statement that has been stepped must be reset before new values can be bound to it
            // for the next row.
            sqlite3_reset(m_insert);
        }
        // COMMIT stands before ok in the condition so that it runs after a failed row too and no
        // transaction stays open.
        return sqlite3_exec(m_handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

// The filled room, shared by the builds; made by the insert benchmark.
struct BenchRoom
{
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before it: the database is closed by the time the
    // directory is removed.
    std::unique_ptr<StorageImpl> storage;
};

BenchRoom &benchRoom()
{
    static BenchRoom room;
    return room;
}

void BM_InsertMillionMessagesInPasses(benchmark::State &state)
{
    BenchRoom &room = benchRoom();
    for (auto _ : state) {
        const QString storagePath = room.dir.filePath(QStringLiteral("storage.db"));
        const QString directPath = room.dir.filePath(QStringLiteral("direct.db"));
        // The storage of an earlier turn is closed before its file is deleted, and both files
        // start again from nothing, so the same ids can be inserted anew.
        room.storage.reset();
        QFile::remove(storagePath);
        QFile::remove(directPath);
        // Both files get the same schema, indexes and referenced rows.
        {
            // The inner block closes this storage before DirectInserter opens the same file, which
            // needs the schema to be there.
            StorageImpl schemaOnly(directPath);
            createUsersAndRoom(schemaOnly);
        }
        room.storage = std::make_unique<StorageImpl>(storagePath);
        createUsersAndRoom(*room.storage);
        // Called before the clocks start, so that ending the pass of the set-up rows is not
        // counted in the first timed pass.
        finishPass(storagePath);
        DirectInserter direct(directPath);
        if (!direct.isValid()) {
            state.SkipWithError("cannot open the direct connection");
            return;
        }

        TextMessageDao *dao = room.storage->textMessageDao();
        Clock::duration storageTime {};
        Clock::duration directTime {};
        // Alternating passes, so that neither side gets the warmer cache.
        for (qint64 first = 1; first <= kMessageCount; first += kPassSize) {
            const auto storageStart = Clock::now();
            for (qint64 id = first; id < first + kPassSize; ++id)
                dao->insertTextMessage(messageNumber(id));
            // Counted in the storage's time, just as insertPass() includes its COMMIT in the
            // direct time. Both sides also pay for building each message with messageNumber().
            finishPass(storagePath);
            const auto directStart = Clock::now();
            // directStart serves as the end of the storage's pass and the start of the direct one,
            // so no time falls between the two.
            storageTime += directStart - storageStart;
            if (!direct.insertPass(first, kPassSize)) {
                state.SkipWithError("direct insert failed");
                return;
            }
            directTime += Clock::now() - directStart;
        }
        const double storageSeconds = std::chrono::duration<double>(storageTime).count();
        const double directSeconds = std::chrono::duration<double>(directTime).count();
        // Only the storage's time becomes the benchmark's reported time; the direct time shows up
        // in the counters alone.
        state.SetIterationTime(storageSeconds);
        state.counters["storage_rows_per_second"] = double(kMessageCount) / storageSeconds;
        state.counters["sqlite_c_rows_per_second"] = double(kMessageCount) / directSeconds;
        state.counters["storage_to_sqlite_c_ratio"] = directSeconds / storageSeconds;
        // Both sides insert the same number of rows, so the ratio of throughputs is the inverse
        // ratio of times: 8 s direct against 10 s through the storage gives 0.8, just the limit
        // passed here.
        bench_support::checkAtLeast("DAO inserts over raw SQLite", directSeconds / storageSeconds,
                                    0.8);
    }
}

// One build from the rows per iteration, reported as rows per second.
template<typename Build>
void runBuild(benchmark::State &state, Build build)
{
    BenchRoom &room = benchRoom();
    // The storage is null when the insert benchmark was left out, for example by a name filter on
    // the command line.
    if (!room.storage) {
        state.SkipWithError("the insert benchmark did not run");
        return;
    }
    TextMessageDao *dao = room.storage->textMessageDao();
    for (auto _ : state)
        benchmark::DoNotOptimize(build(dao));
    // kIsRate divides the value by the measured time, so the rows of all iterations are added up
    // first: 4 iterations in 2 s give 4000000 / 2 = 2000000 rows per second.
    state.counters["rows_per_second"] = benchmark::Counter(
        double(kMessageCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DiscussionChartFromRows(benchmark::State &state)
{
    // Returning just the size gives DoNotOptimize a result to hold on to, while the chart itself
    // is built and destroyed within the timed iteration.
    runBuild(state, [](TextMessageDao *dao) {
        const DiscussionChart chart = dao->discussionChartByRoomId(kRoomId);
        return chart.topLevelTextMessageIds().size();
    });
}

void BM_IdToLastModifiedMapWithPageChecksumsFromRows(benchmark::State &state)
{
    runBuild(state, [](TextMessageDao *dao) {
        const EntityIdToLastModifiedMap map = dao->textMessageIdToLastModifiedMap(kRoomId);
        return map.toEntityPageList(kPageSize).checksum();
    });
}

void BM_UnreadSummaryFromRows(benchmark::State &state)
{
    // Asks for the reader, not the author: the author has a read timestamp on each message, while
    // the reader lacks one on every third.
    runBuild(state, [](TextMessageDao *dao) {
        const UnreadTextMessagesSummary summary = dao->unreadTextMessagesSummaryByUserId(kReaderId);
        return summary.unreadTextMessageIdsByRoomId().value(kRoomId).size();
    });
}

// Registered first because benchmarks run in registration order and the three builds below read
// the room this one fills. One iteration is enough, as it already covers 100 passes on each side.
BENCHMARK(BM_InsertMillionMessagesInPasses)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiscussionChartFromRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdToLastModifiedMapWithPageChecksumsFromRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnreadSummaryFromRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The static room lives until after main returns, so the callback closes the storage earlier;
    // the temporary directory goes later, with the room.
    return bench_support::runBenchmarks(argc, argv, [] { benchRoom().storage.reset(); });
}
