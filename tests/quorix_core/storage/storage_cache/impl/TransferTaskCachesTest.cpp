/*
 * Runs the same two tests on the upload and the download task cache, through shim types that put
 * common names over their differently named DAO methods. Both caches are expected to load the
 * whole table at the first read, answer later reads from that map and bring it in line with each
 * write the table accepts. clear() returns a cache to the unloaded state. One test counts SQL
 * statements and follows the entries through writes; the other uses a flaky DAO to fail a load or
 * to clear the cache during a write.
 */
#include "DaoCacheFixture.h"
#include "FlakyDaos.h"
#include "StorageException.h"
#include "impl/AttachmentDownloadTaskCache.h"
#include "impl/AttachmentUploadTaskCache.h"

using storage_cache_impl::AttachmentDownloadTaskCache;
using storage_cache_impl::AttachmentUploadTaskCache;

namespace {

// The upload and the download task caches behave alike; each test runs on
// both through these shims.
struct UploadTasks
{
    using Task = AttachmentUploadTask;
    using Dao = AttachmentUploadTaskDao;
    using Cache = AttachmentUploadTaskCache;
    using Flaky = FlakyUploadTaskDao;
    static constexpr const char *name = "AttachmentUploadTaskCache";
    static Dao *dao(Storage &storage) { return storage.attachmentUploadTaskDao(); }
    static Task task(qint64 id, const QString &path = QStringLiteral("/up"))
    {
        return Task(id, path, AttachmentUploadTaskState::Paused);
    }
    // These functions are templates so that the same call works on the cache and on the table's
    // DAO, which lets a test compare the two or write past the cache.
    template<typename D>
    static void insert(D &dao, const Task &task)
    {
        dao.insertAttachmentUploadTask(task);
    }
    template<typename D>
    static void update(D &dao, const Task &task)
    {
        dao.updateAttachmentUploadTask(task);
    }
    template<typename D>
    static void remove(D &dao, qint64 id)
    {
        dao.deleteAttachmentUploadTaskByAttachmentId(id);
    }
    template<typename D>
    static Task find(D &dao, qint64 id)
    {
        return dao.findAttachmentUploadTaskByAttachmentId(id);
    }
    template<typename D>
    static QList<Task> all(D &dao)
    {
        return dao.selectAllAttachmentUploadTasks();
    }
};

// Has to offer the same member names as UploadTasks, because the tests reach them through
// TypeParam and are compiled once for each type.
struct DownloadTasks
{
    using Task = AttachmentDownloadTask;
    using Dao = AttachmentDownloadTaskDao;
    using Cache = AttachmentDownloadTaskCache;
    using Flaky = FlakyDownloadTaskDao;
    static constexpr const char *name = "AttachmentDownloadTaskCache";
    static Dao *dao(Storage &storage) { return storage.attachmentDownloadTaskDao(); }
    static Task task(qint64 id, const QString &path = QStringLiteral("/down"))
    {
        return Task(id, path, AttachmentDownloadTaskState::Completed);
    }
    template<typename D>
    static void insert(D &dao, const Task &task)
    {
        dao.insertAttachmentDownloadTask(task);
    }
    template<typename D>
    static void update(D &dao, const Task &task)
    {
        dao.updateAttachmentDownloadTask(task);
    }
    template<typename D>
    static void remove(D &dao, qint64 id)
    {
        dao.deleteAttachmentDownloadTaskByAttachmentId(id);
    }
    template<typename D>
    static Task find(D &dao, qint64 id)
    {
        return dao.findAttachmentDownloadTaskByAttachmentId(id);
    }
    template<typename D>
    static QList<Task> all(D &dao)
    {
        return dao.selectAllAttachmentDownloadTasks();
    }
};

template<typename Tasks>
class TransferTaskCachesTest : public DaoCacheFixture
{
protected:
    using Task = typename Tasks::Task;

    // The table refuses a task without an attachment, so ids 1 to 9 can have tasks while 10 and 77
    // cannot.
    void SetUp() override
    {
        DaoCacheFixture::SetUp();
        addUser(1);
        addRoom(1);
        addMessage(1, 1, 1);
        for (qint64 id = 1; id <= 9; ++id)
            storage().attachmentDao()->insertAttachment(attachment(id, 1, 1));
    }

    typename Tasks::Dao &dao() { return *Tasks::dao(storage()); }

    QString text(int count) const
    {
        return QStringLiteral("%1[%2]").arg(QLatin1String(Tasks::name)).arg(count);
    }

    // Reading loads an unloaded cache, so a count of 0 has to be checked before this call. Id 10
    // has no attachment, which covers a missing task.
    template<typename Cache>
    void expectSameAsTable(Cache &cache)
    {
        EXPECT_EQ(Tasks::all(cache), Tasks::all(dao()));
        for (qint64 id = 1; id <= 10; ++id)
            EXPECT_EQ(Tasks::find(cache, id), Tasks::find(dao(), id)) << id;
    }
};

using TaskKinds = ::testing::Types<UploadTasks, DownloadTasks>;
TYPED_TEST_SUITE(TransferTaskCachesTest, TaskKinds);

TYPED_TEST(TransferTaskCachesTest, TheTableIsLoadedOnceAndFollowsEveryWrite)
{
    using Tasks = TypeParam;
    typename Tasks::Cache cache(&this->dao());
    EXPECT_EQ(cache.toString(), this->text(0));

    auto sql = this->trace();
    EXPECT_TRUE(Tasks::find(cache, 4).isNull());
    EXPECT_EQ(sql->statements().size(), 1); // the (empty) table, once
    // An empty table counts as loaded: neither the second miss nor the full list may run another
    // statement.
    EXPECT_TRUE(Tasks::find(cache, 4).isNull());
    EXPECT_TRUE(Tasks::all(cache).isEmpty());
    EXPECT_EQ(sql->statements().size(), 1);

    // Inserted as 9 and then 4, but expected back as 4 and 9, so the order is by id and not by
    // insertion.
    Tasks::insert(cache, Tasks::task(9));
    Tasks::insert(cache, Tasks::task(4));
    sql->clear();
    QList<qint64> ids;
    for (const auto &task : Tasks::all(cache))
        ids.append(task.attachmentId());
    EXPECT_EQ(ids, QList<qint64>({4, 9}));
    EXPECT_EQ(Tasks::find(cache, 9), Tasks::task(9));
    EXPECT_TRUE(sql->statements().isEmpty());
    EXPECT_EQ(cache.toString(), this->text(2));

    Tasks::update(cache, Tasks::task(9, QStringLiteral("/moved")));
    EXPECT_EQ(Tasks::find(cache, 9).filePathName(), "/moved");
    // A task the table does not have is not made up by an update.
    Tasks::update(cache, Tasks::task(5));
    EXPECT_TRUE(Tasks::find(cache, 5).isNull());
    Tasks::remove(cache, 4);
    // Removing a task that is not there is no error; after both removals 9 is the one task left.
    Tasks::remove(cache, 6);
    this->expectSameAsTable(cache);
    EXPECT_EQ(cache.toString(), this->text(1));

    // After clear() the next read must load again, or task 2, written directly to the table, would
    // be missed.
    cache.clear();
    EXPECT_EQ(cache.toString(), this->text(0));
    Tasks::insert(this->dao(), Tasks::task(2)); // behind the cache's back
    this->expectSameAsTable(cache);
}

TYPED_TEST(TransferTaskCachesTest, FailuresLeaveTheMapAsItWas)
{
    using Tasks = TypeParam;
    typename Tasks::Flaky flaky(&this->dao());
    typename Tasks::Cache cache(&flaky);
    Tasks::insert(this->dao(), Tasks::task(3));

    // The failed load must not count as done. An empty map taken for a loaded one would make the
    // next find return null instead of task 3.
    flaky.failNextLoad = true;
    EXPECT_THROW(Tasks::find(cache, 3), StorageException);
    EXPECT_EQ(cache.toString(), this->text(0));
    EXPECT_EQ(Tasks::find(cache, 3), Tasks::task(3));

    // Refused by the table: the same task twice, or one without attachment.
    EXPECT_THROW(Tasks::insert(cache, Tasks::task(3, QStringLiteral("/other"))), StorageException);
    EXPECT_THROW(Tasks::insert(cache, Tasks::task(77)), StorageException);
    EXPECT_EQ(cache.toString(), this->text(1));
    this->expectSameAsTable(cache);

    // Cleared while a write runs: the next read loads the table again.
    flaky.duringWrite = [&cache]() { cache.clear(); };
    // The insert must respect that the map was cleared under it. Adding 5 to the unloaded map
    // would give a count of 1, with task 3 absent.
    Tasks::insert(cache, Tasks::task(5));
    EXPECT_EQ(cache.toString(), this->text(0));
    this->expectSameAsTable(cache);
    Tasks::update(cache, Tasks::task(5, QStringLiteral("/new")));
    this->expectSameAsTable(cache);
    // duringWrite is still set, so this write is interrupted too: the map held 3 and 5, and the
    // count drops to 0 rather than 1.
    Tasks::remove(cache, 3);
    EXPECT_EQ(cache.toString(), this->text(0));
    this->expectSameAsTable(cache);
}

} // namespace
