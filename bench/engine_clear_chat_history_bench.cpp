// Clearing 100,000 messages of a room of 1,000,000 through the engine as the
// server runs it (engine over the storage cache over the SQLite storage,
// the room's discussion chart already in the cache), against one DELETE of
// each message's attachments and one of the message through SQLite's C
// interface, in one transaction, on a copy of the same database file, in the
// same run. "ratio" is the raw deletes' time over the engine's (1.0 = the
// engine costs nothing on top; 0.2 = five times as long).
//
// Every tenth message is a reply to the one before it and every hundredth
// has a file, so that the cleared stretch holds 90,000 top-level messages,
// 10,000 replies and 1,000 files.

#include "Attachment.h"
#include "AttachmentDao.h"
#include "BenchSupport.h"
#include "DiscussionChart.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageImpl.h"
#include "prime/TimeRange.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace bench_support;

constexpr qint64 kRoomId = 1;
constexpr qint64 kMessageCount = 1000000;
// The cleared stretch: messages created in [first, first + count).
constexpr qint64 kFirstClearedId = 450001;
constexpr qint64 kClearedCount = 100000;
constexpr qint64 kAttachmentIdBase = 10000000;

bool isReply(qint64 id)
{
    return id % 10 == 0;
}

bool hasAttachment(qint64 id)
{
    return id % 100 == 1;
}

// Creation times are the ids, so that the stretch is easy to name; what
// the engine finds by time the raw deletes are given as ids.
void writeRoom(const QString &path)
{
    StorageImpl storage(path);
    for (qint64 userId = 1; userId <= 2; ++userId) {
        storage.userDao()->insertUser(User(userId, QStringLiteral("user-%1").arg(userId),
                                           QStringLiteral("hash"), UserStatus::Active, false,
                                           UserProperties(), 1, 2));
    }
    storage.roomDao()->insertRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 2));
    for (qint64 userId = 1; userId <= 2; ++userId) {
        storage.userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
    }
    TextMessageDao *messages = storage.textMessageDao();
    AttachmentDao *attachments = storage.attachmentDao();
    for (qint64 id = 1; id <= kMessageCount; ++id) {
        messages->insertTextMessage(TextMessage(id, 1 + id % 2, kRoomId, isReply(id) ? id - 1 : 0,
                                                TextMessageType::Regular, TextMarkupType::TextPlain,
                                                QStringLiteral("message number %1").arg(id),
                                                TextMessageProperties(), id, id));
        if (hasAttachment(id)) {
            attachments->insertAttachment(Attachment(
                kAttachmentIdBase + id, id, kRoomId,
                AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("file.bin"), 10,
                QByteArray("sum"), AttachmentProperties(), id, id));
        }
    }
    commitPass(path);
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

double clearThroughEngine(const QString &path, bool *ok)
{
    Storage *cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> engine = engineOverCache(path, &cache);
    // A running server holds the chart already.
    benchmark::DoNotOptimize(cache->textMessageDao()->discussionChartByRoomId(kRoomId).isNull());
    const Clock::time_point start = Clock::now();
    engine->roomEngine()->clearChatHistory(
        kRoomId, TimeRange(kFirstClearedId, kFirstClearedId + kClearedCount));
    commitPass(path);
    const double seconds = secondsSince(start);
    *ok = cache->textMessageDao()->textMessageCount() == kMessageCount - kClearedCount;
    return seconds;
}

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

double clearRaw(const QString &path, bool *ok)
{
    sqlite3 *db = nullptr;
    *ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && exec(db, "PRAGMA foreign_keys = ON");
    sqlite3_stmt *deleteAttachments = nullptr;
    sqlite3_stmt *deleteMessage = nullptr;
    *ok = *ok
        && sqlite3_prepare_v2(db, "DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?", -1,
                              &deleteAttachments, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, "DELETE FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?", -1,
                              &deleteMessage, nullptr)
            == SQLITE_OK;
    const Clock::time_point start = Clock::now();
    *ok = *ok && exec(db, "BEGIN");
    for (qint64 id = kFirstClearedId; *ok && id < kFirstClearedId + kClearedCount; ++id) {
        for (sqlite3_stmt *statement : {deleteAttachments, deleteMessage}) {
            sqlite3_bind_int64(statement, 1, id);
            *ok = sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_reset(statement);
        }
    }
    *ok = *ok && exec(db, "COMMIT");
    const double seconds = secondsSince(start);
    sqlite3_finalize(deleteAttachments);
    sqlite3_finalize(deleteMessage);
    sqlite3_close(db);
    return seconds;
}

void ClearChatHistory(benchmark::State &state)
{
    QTemporaryDir directory(benchFolder() + QStringLiteral("/engine-clear-history-bench-XXXXXX"));
    const QString templatePath = directory.filePath(QStringLiteral("template.db"));
    const QString enginePath = directory.filePath(QStringLiteral("engine.db"));
    const QString rawPath = directory.filePath(QStringLiteral("raw.db"));
    writeRoom(templatePath);

    double engineSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        bool engineOk = false;
        bool rawOk = false;
        if (!copyFile(templatePath, enginePath) || !copyFile(templatePath, rawPath)) {
            state.SkipWithError("cannot copy the database");
            return;
        }
        const double engineTime = clearThroughEngine(enginePath, &engineOk);
        const double rawTime = clearRaw(rawPath, &rawOk);
        if (!engineOk || !rawOk) {
            state.SkipWithError("the clearing did not take the stretch");
            return;
        }
        state.SetIterationTime(engineTime);
        engineSeconds += engineTime;
        rawSeconds += rawTime;
    }
    const double passes = double(state.iterations());
    state.counters["engine_ms"] = benchmark::Counter(engineSeconds * 1000 / passes);
    state.counters["raw_ms"] = benchmark::Counter(rawSeconds * 1000 / passes);
    state.counters["ratio"] = benchmark::Counter(rawSeconds / engineSeconds);
}

BENCHMARK(ClearChatHistory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
