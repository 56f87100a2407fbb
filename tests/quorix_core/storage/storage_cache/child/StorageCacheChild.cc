// The storage cache scenarios that need the server's event dispatch: this
// program's application object is StorageTestApplication, which the test
// executable, with its plain application object, cannot have. It prints
// "key=value" lines for the test that started it.
#include "AttachmentDao.h"
#include "AttachmentUploadTaskDao.h"
#include "DiscussionChart.h"
#include "RoomDao.h"
#include "StorageCacheEquivalence.h"
#include "StorageCacheTestData.h"
#include "StorageException.h"
#include "StorageTestApplication.h"
#include "StorageTestSupport.h"
#include "TextMessageDao.h"
#include "UnreadTextMessagesSummary.h"
#include "UserDao.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"

#include <LogCapture.h>

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>

using namespace storage_cache_test;

namespace {

// The message the failed writes bring, and one written after the failure.
constexpr qint64 kLostMessageId = 100;
constexpr qint64 kKeptMessageId = 101;

void print(const QString &key, const QString &value)
{
    std::printf("%s=%s\n", key.toUtf8().constData(), value.toUtf8().constData());
    std::fflush(stdout);
}

// The storage cache over a StorageImpl, counting the cache's own signal.
class CacheUnderTest
{
public:
    explicit CacheUnderTest(const QString &path)
        : m_path(path)
    {
        open();
    }

    void open()
    {
        auto wrapped = std::make_unique<StorageImpl>(m_path);
        m_wrapped = wrapped.get();
        m_cache.reset(storage_cache_impl::StorageCacheImpl::create(wrapped.release()));
        QObject::connect(m_cache.get(), &Storage::writesDiscarded, [this]() { ++m_discarded; });
    }

    void close()
    {
        m_cache.reset();
        m_wrapped = nullptr;
    }

    StorageCache &cache() { return *m_cache; }
    StorageImpl &wrapped() { return *m_wrapped; }
    int discarded() const { return m_discarded; }

    QStringList differences()
    {
        return cacheDifferences(
            *m_cache, *m_wrapped,
            wholeDatabaseScope(*m_wrapped, issueFilterTable({1, 2, 3}, {1, 2})));
    }

private:
    QString m_path;
    StorageImpl *m_wrapped = nullptr;
    std::unique_ptr<StorageCache> m_cache;
    int m_discarded = 0;
};

// Writes that reach every kind of held data; the scenarios make them fail
// to commit.
void writeWhatIsLost(Storage &storage)
{
    storage.textMessageDao()->insertTextMessage(
        messageRow(kLostMessageId, 2, 1, 0, TextMessageType::Issue));
    TextMessage edited = storage.textMessageDao()->findTextMessageByTextMessageId(4);
    edited.setText(QStringLiteral("edited, then lost"));
    edited.setLastModifiedUtcMillis(edited.lastModifiedUtcMillis() + 1);
    storage.textMessageDao()->updateTextMessage(edited);
    storage.attachmentDao()->insertAttachment(attachmentRow(10, kLostMessageId, 1));
    storage.userToRoomRelationDao()->insertUserToRoomRelation(membershipRow(3, 2));
    storage.textMessageDao()->setReadTimestampsForUnreadTextMessagesInRoom(2, 1, 9000);
    storage.userDao()->insertUser(userRow(4));
    storage.roomDao()->updateRoom(roomRow(2, QStringLiteral("renamed, then lost")));
    storage.attachmentUploadTaskDao()->insertAttachmentUploadTask(uploadTaskRow(1));
}

void writeWhatIsKept(Storage &storage)
{
    storage.textMessageDao()->insertTextMessage(messageRow(kKeptMessageId, 1, 2));
}

// Runs the event loop until the given calls have been delivered, each as an
// event of its own, and the pass they opened has ended.
void runPass(StorageTestApplication &application, const QString &path,
             const QList<std::function<void()>> &calls)
{
    QObject receiver;
    bool done = false;
    for (const std::function<void()> &call : calls)
        QMetaObject::invokeMethod(&receiver, call, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &receiver, [&done]() { done = true; }, Qt::QueuedConnection);
    QDeadlineTimer deadline(20000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if ((done && !storage_test::isInTransaction(path)) || deadline.hasExpired())
            application.quit();
    });
    poll.start(1);
    application.exec();
}

bool hasMessage(Storage &storage, qint64 textMessageId)
{
    return !storage.textMessageDao()->findTextMessageByTextMessageId(textMessageId).isNull();
}

void printDifferences(const QString &key, const QStringList &differences)
{
    print(key, QString::number(differences.size()));
    for (const QString &line : differences.mid(0, 5))
        print(QStringLiteral("difference"), line);
}

// The part every rollback scenario shares: seed, hold everything, let the
// scenario fail its writes, then compare memory with the tables before and
// after a restart through the snapshot.
int runRollback(StorageTestApplication &application, const QString &path,
                const std::function<void(CacheUnderTest &)> &scenario)
{
    LogCapture log;
    CacheUnderTest under(path);
    seedSmallData(under.cache());
    if (!storage_test::finishPass(path))
        return 3;
    printDifferences(QStringLiteral("primed"), under.differences());

    scenario(under);

    print(QStringLiteral("lost"), hasMessage(under.wrapped(), kLostMessageId) ? "1" : "0");
    print(QStringLiteral("kept"), hasMessage(under.wrapped(), kKeptMessageId) ? "1" : "0");
    print(QStringLiteral("discarded"), QString::number(under.discarded()));
    print(QStringLiteral("caught"), QString::number(application.caughtStorageExceptions()));
    printDifferences(QStringLiteral("differences"), under.differences());
    print(QStringLiteral("critical"), log.messages(QtCriticalMsg).join(QStringLiteral(" | ")));

    // The snapshot written now must carry nothing of the lost writes.
    under.close();
    under.open();
    print(QStringLiteral("loaded"), under.cache().toString());
    const DiscussionChart chart = under.cache().textMessageDao()->discussionChartByRoomId(1);
    print(QStringLiteral("chartHasLost"),
          chart.createdUtcMillisByTextMessageId().contains(kLostMessageId) ? "1" : "0");
    const UnreadTextMessagesSummary summary
        = under.cache().textMessageDao()->unreadTextMessagesSummaryByUserId(1);
    print(QStringLiteral("unreadHasLost"),
          summary.unreadTextMessageIdsByRoomId().value(1).contains(kLostMessageId) ? "1" : "0");
    printDifferences(QStringLiteral("differencesAfterRestart"), under.differences());
    return 0;
}

// A dispatch writes and then fails with a StorageException; the next
// dispatch of the same pass writes on.
int runDispatchThrows(StorageTestApplication &application, const QString &path)
{
    return runRollback(application, path, [&](CacheUnderTest &under) {
        Storage *cache = &under.cache();
        runPass(application, path,
                {[cache]() {
                     writeWhatIsLost(*cache);
                     cache->userDao()->insertUser(userRow(9, QStringLiteral("user1")));
                 },
                 [cache]() { writeWhatIsKept(*cache); }});
    });
}

// The writes succeed one by one and the pass's COMMIT fails; a later pass
// commits.
int runCommitFails(StorageTestApplication &application, const QString &path,
                   const std::function<void(Storage &)> &prepareFailure,
                   const std::function<void()> &afterFailure = {})
{
    return runRollback(application, path, [&](CacheUnderTest &under) {
        Storage *cache = &under.cache();
        runPass(application, path, {[cache, &prepareFailure]() {
                    writeWhatIsLost(*cache);
                    prepareFailure(*cache);
                }});
        if (afterFailure)
            afterFailure();
        runPass(application, path, {[cache]() { writeWhatIsKept(*cache); }});
    });
}

// A picture of nobody, which the database checks at COMMIT only.
int runForeignKeyAtCommit(StorageTestApplication &application, const QString &path)
{
    return runCommitFails(application, path, [&path](Storage &cache) {
        storage_test::execOnConnection(path, QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        cache.userPictureDao()->insertUserPicture(
            UserPicture(99, "image", UserPictureProperties(), 1, 2));
    });
}

// Another connection reads while the pass commits, and the storage's
// connection does not wait for it: the commit is retried until the reader
// lets go, and nothing of the pass may be lost.
int runLockedAtCommit(StorageTestApplication &application, const QString &path)
{
    sqlite3 *reader = nullptr;
    const auto release = [&reader]() {
        if (!reader)
            return;
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(reader);
        reader = nullptr;
    };
    const int result = runCommitFails(application, path, [&path, &reader, &release](Storage &) {
        storage_test::execOnConnection(path, QStringLiteral("PRAGMA busy_timeout = 0"));
        sqlite3_open_v2(path.toUtf8().constData(), &reader, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM USER;", nullptr, nullptr, nullptr);
        QTimer::singleShot(300, release);
    });
    release();
    return result;
}

// A statement makes SQLite roll the whole transaction back on its own; the
// caller catches the exception and writes on in the same dispatch, so the
// loss is found inside that forwarded write.
int runDatabaseRollsBack(StorageTestApplication &application, const QString &path, bool escapes)
{
    return runRollback(application, path, [&](CacheUnderTest &under) {
        storage_test::execOnConnection(
            path,
            QStringLiteral("CREATE TEMP TRIGGER BOOM BEFORE INSERT ON USER WHEN "
                           "NEW.USER_NAME = 'boom' BEGIN SELECT RAISE(ROLLBACK, 'boom'); END"));
        Storage *cache = &under.cache();
        if (escapes) {
            runPass(application, path,
                    {[cache]() {
                         writeWhatIsLost(*cache);
                         cache->userDao()->insertUser(userRow(50, QStringLiteral("boom")));
                     },
                     [cache]() { writeWhatIsKept(*cache); }});
            return;
        }
        runPass(application, path, {[cache]() {
                    writeWhatIsLost(*cache);
                    try {
                        cache->userDao()->insertUser(userRow(50, QStringLiteral("boom")));
                    } catch (const StorageException &) {
                        print(QStringLiteral("boom"), QStringLiteral("1"));
                    }
                    writeWhatIsKept(*cache);
                }});
    });
}

// The file may not grow: the large write fails, and SQLite takes back the
// statement or the whole transaction.
int runDiskFull(StorageTestApplication &application, const QString &path)
{
    return runRollback(application, path, [&](CacheUnderTest &under) {
        Storage *cache = &under.cache();
        runPass(application, path, {[cache, &path]() {
                    writeWhatIsLost(*cache);
                    QSqlQuery pages(QSqlDatabase::database(path, false));
                    pages.exec(QStringLiteral("PRAGMA page_count"));
                    const int pageCount = pages.next() ? pages.value(0).toInt() : 0;
                    pages.finish();
                    storage_test::execOnConnection(
                        path, QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount + 1));
                    TextMessage large = messageRow(200, 1, 1);
                    large.setText(QString(400000, QLatin1Char('x')));
                    try {
                        cache->textMessageDao()->insertTextMessage(large);
                    } catch (const StorageException &) {
                        print(QStringLiteral("full"), QStringLiteral("1"));
                    }
                    storage_test::execOnConnection(
                        path, QStringLiteral("PRAGMA max_page_count = 1000000"));
                    writeWhatIsKept(*cache);
                }});
    });
}

// The server's way of ending: the event loop quits, and the object that
// owns the cache is destroyed; nothing runs on the storage after that.
int runShutdown(StorageTestApplication &application, const QString &path)
{
    auto owner = std::make_unique<QObject>();
    StorageCache *cache
        = storage_cache_impl::StorageCacheImpl::create(new StorageImpl(path), owner.get());
    QObject receiver;
    QMetaObject::invokeMethod(
        &receiver,
        [cache]() {
            seedSmallData(*cache);
            TextMessageDao *messages = cache->textMessageDao();
            for (qint64 userId : {1, 2, 3})
                messages->unreadTextMessagesSummaryByUserId(userId);
            for (qint64 roomId : {1, 2}) {
                messages->discussionChartByRoomId(roomId);
                messages->textMessageSummaryChecksum(roomId, 7);
                messages->textMessageSummaryChecksum(roomId, 50);
            }
            print(QStringLiteral("held"), cache->toString());
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    application.exec();
    owner.reset();
    print(QStringLiteral("destroyed"), QStringLiteral("1"));
    return 0;
}

int runChild(StorageTestApplication &application, const QByteArray &mode, const QString &path)
{
    try {
        if (mode == "dispatch-throws")
            return runDispatchThrows(application, path);
        if (mode == "foreign-key-at-commit")
            return runForeignKeyAtCommit(application, path);
        if (mode == "locked-at-commit")
            return runLockedAtCommit(application, path);
        if (mode == "database-rolls-back")
            return runDatabaseRollsBack(application, path, false);
        if (mode == "database-rolls-back-and-escapes")
            return runDatabaseRollsBack(application, path, true);
        if (mode == "disk-full")
            return runDiskFull(application, path);
        if (mode == "shutdown")
            return runShutdown(application, path);
    } catch (const StorageException &e) {
        print(QStringLiteral("exception"), e.toString());
        return 2;
    }
    return 4;
}

} // namespace

int main(int argc, char **argv)
{
    StorageTestApplication application(argc, argv);
    if (argc < 3)
        return 5;
    return runChild(application, QByteArray(argv[1]), QString::fromLocal8Bit(argv[2]));
}
