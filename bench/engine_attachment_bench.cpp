// New attachments made through the engine as the server makes them (engine
// over the storage cache over the SQLite storage), against the same rows
// written straight on the SQLite storage with nextAttachmentId and
// insertAttachment, in passes of 100 and 10,000 rows, each pass committed,
// in the same run. "ratio" is the straight writes' time over the engine's
// (1.0 = the engine costs nothing on top).
//
// The second benchmark saves 10,000 session snapshots with 100,000 users
// through the engine (which first removes the set saved before), against
// the same 10,000 inserts through the snapshot data-access object into an
// empty table; "ratio" is the engine's time over the inserts' time (2.0 =
// twice as long).

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "BenchSupport.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserSessionSnapshot.h"
#include "UserSessionSnapshotDao.h"
#include "UserSessionSnapshotEngine.h"
#include "impl/StorageImpl.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace bench_support;

constexpr qint64 kUserId = 1;
constexpr qint64 kRoomId = 1;
constexpr qint64 kTextMessageId = 1;

// One user, one room and one message for the attachments to hang on.
void writeMessage(Storage *storage)
{
    storage->userDao()->insertUser(benchUser(kUserId));
    storage->roomDao()->insertRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 2));
    storage->textMessageDao()->insertTextMessage(TextMessage(
        kTextMessageId, kUserId, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("files"), TextMessageProperties(), 3, 4));
}

void CreateNewAttachment(benchmark::State &state)
{
    const int passSize = int(state.range(0));
    QTemporaryDir directory(benchFolder() + QStringLiteral("/engine-attachment-bench-XXXXXX"));
    const QString enginePath = directory.filePath(QStringLiteral("engine.db"));
    const QString storagePath = directory.filePath(QStringLiteral("storage.db"));
    Storage *cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> engine = engineOverCache(enginePath, &cache);
    writeMessage(cache);
    commitPass(enginePath);
    StorageImpl storage(storagePath);
    writeMessage(&storage);
    commitPass(storagePath);
    AttachmentEngine *attachments = engine->attachmentEngine();
    AttachmentDao *attachmentDao = storage.attachmentDao();
    const QString fileName = QStringLiteral("file.bin");

    double engineSeconds = 0;
    double storageSeconds = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const Clock::time_point engineStart = Clock::now();
        for (int i = 0; i < passSize; ++i) {
            const Attachment attachment
                = attachments->createNewAttachment(kTextMessageId, fileName, 1234);
            benchmark::DoNotOptimize(attachment.attachmentId());
        }
        commitPass(enginePath);
        const double engineTime = secondsSince(engineStart);

        const Clock::time_point storageStart = Clock::now();
        for (int i = 0; i < passSize; ++i) {
            attachmentDao->insertAttachment(
                Attachment(attachmentDao->nextAttachmentId(), kTextMessageId, kRoomId,
                           AttachmentState::Initial, fileName, 1234, QByteArray(),
                           AttachmentProperties(), 0, QDateTime::currentMSecsSinceEpoch()));
        }
        commitPass(storagePath);
        const double storageTime = secondsSince(storageStart);

        state.SetIterationTime(engineTime);
        engineSeconds += engineTime;
        storageSeconds += storageTime;
        rows += passSize;
    }
    if (attachments->attachmentCount() != rows || attachmentDao->attachmentCount() != rows) {
        state.SkipWithError("rows went missing");
        return;
    }
    bench_support::reportEngineAgainstStorage(state, rows, engineSeconds, storageSeconds);
}

BENCHMARK(CreateNewAttachment)->Arg(100)->Arg(10000)->UseManualTime()->MinTime(1.0);

constexpr qint64 kUserCount = 100000;
constexpr int kSnapshotCount = 10000;

QList<UserSessionSnapshot> snapshotsFor(int count)
{
    QList<UserSessionSnapshot> snapshots;
    snapshots.reserve(count);
    for (int i = 0; i < count; ++i) {
        QByteArray sessionId(32, '\0');
        qToLittleEndian<qint32>(i, sessionId.data());
        // Every tenth user has a session, so that the users are spread over
        // the whole table.
        snapshots.append(UserSessionSnapshot(
            sessionId, 1 + (qint64(i) * 10) % kUserCount,
            UserSessionSnapshotProperties(ClientType::Android, QStringLiteral("device-token"),
                                          QString(), QByteArray(32, 'k'), true),
            1700000000000 + i));
    }
    return snapshots;
}

void writeUsers(Storage *storage, const QString &path)
{
    for (qint64 userId = 1; userId <= kUserCount; ++userId)
        storage->userDao()->insertUser(benchUser(userId));
    commitPass(path);
}

void SaveUserSessionSnapshots(benchmark::State &state)
{
    QTemporaryDir directory(benchFolder() + QStringLiteral("/engine-snapshot-bench-XXXXXX"));
    const QString enginePath = directory.filePath(QStringLiteral("engine.db"));
    const QString storagePath = directory.filePath(QStringLiteral("storage.db"));
    Storage *cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> engine = engineOverCache(enginePath, &cache);
    writeUsers(cache, enginePath);
    StorageImpl storage(storagePath);
    writeUsers(&storage, storagePath);
    UserSessionSnapshotEngine *snapshotEngine = engine->userSessionSnapshotEngine();
    UserSessionSnapshotDao *snapshotDao = storage.userSessionSnapshotDao();
    const QList<UserSessionSnapshot> snapshots = snapshotsFor(kSnapshotCount);

    // The server saves over the set it saved before.
    snapshotEngine->saveUserSessionSnapshots(snapshots);
    commitPass(enginePath);
    double engineSeconds = 0;
    double daoSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point engineStart = Clock::now();
        snapshotEngine->saveUserSessionSnapshots(snapshots);
        commitPass(enginePath);
        const double engineTime = secondsSince(engineStart);

        snapshotDao->deleteAllUserSessionSnapshots();
        commitPass(storagePath);
        const Clock::time_point daoStart = Clock::now();
        for (const UserSessionSnapshot &snapshot : snapshots)
            snapshotDao->insertUserSessionSnapshot(snapshot);
        commitPass(storagePath);
        const double daoTime = secondsSince(daoStart);

        state.SetIterationTime(engineTime);
        engineSeconds += engineTime;
        daoSeconds += daoTime;
    }
    if (snapshotDao->allUserSessionSnapshots().size() != kSnapshotCount
        || snapshotEngine->takeAllUserSessionSnapshots().size() != kSnapshotCount) {
        state.SkipWithError("snapshots went missing");
        return;
    }
    const double passes = double(state.iterations());
    state.counters["engine_ms"] = benchmark::Counter(engineSeconds * 1000 / passes);
    state.counters["dao_ms"] = benchmark::Counter(daoSeconds * 1000 / passes);
    state.counters["ratio"] = benchmark::Counter(engineSeconds / daoSeconds);
}

BENCHMARK(SaveUserSessionSnapshots)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
