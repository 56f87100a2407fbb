/*
 * A child process works on a database and shuts down, which leaves its derived data as one row of
 * LOCAL_DATA_ITEM guarded by triggers. The file is first checked over a connection of its own,
 * then this process opens a cache on it. That cache must answer from the row without any SQL,
 * agree with the tables, and have removed the row and the triggers once its pass is committed.
 */
#include "DiscussionChart.h"
#include "StorageCacheChildProcess.h"
#include "StorageCacheEquivalence.h"
#include "StorageCacheFixture.h"
#include "TextMessageDao.h"
#include "UnreadTextMessagesSummary.h"

#include <LogCapture.h>

using namespace storage_cache_test;

namespace {

// A server that ends cleanly leaves its snapshot for the next start.
TEST(StorageCacheShutdownTest, ACleanShutdownLeavesOneSnapshotThatTheNextStartConsumes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quorix_server_database_v9.db");
    const CacheChildResult child = runCacheChild("shutdown", path);
    ASSERT_TRUE(child.started);
    ASSERT_EQ(child.exitCode, 0) << child.transcript();
    ASSERT_EQ(child.value("destroyed"), "1") << child.transcript();
    EXPECT_FALSE(child.errorOutput.contains("Sanitizer")) << child.transcript();

    {
        storage_test::DirectConnection db(path);
        const QStringList rows
            = db.rows("SELECT DATA_TYPE, hex(substr(DATA, 1, 4)) FROM LOCAL_DATA_ITEM");
        // Data type 2, then the head of the record: 04 marks an int16, 01 00 is version 1 in
        // little-endian order, and 18 marks the byte array that holds the payload.
        EXPECT_EQ(rows, QStringList {"2|04010018"});
        EXPECT_EQ(db.column("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'"),
                  QStringList {"33"});
        EXPECT_EQ(db.column("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger' AND name "
                            "IN ('ON_ID_COUNTER_ROW_INSERT', 'ON_TEXT_MESSAGE_ROW_UPDATE', "
                            "'ON_USER_SESSION_SNAPSHOT_ROW_DELETE')"),
                  QStringList {"3"});
    }

    LogCapture log;
    auto wrapped = std::make_unique<StorageImpl>(path);
    StorageImpl *storage = wrapped.get();
    // release() hands the storage over to the cache; the plain pointer is kept for the comparison
    // below and must not be used after the cache is gone.
    std::unique_ptr<StorageCache> cache(
        storage_cache_impl::StorageCacheImpl::create(wrapped.release()));
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
    // The derived data is back in memory as it was held at shutdown.
    const QString held = child.value("held");
    for (const char *size :
         {"m_unreadTextMessagesSummaryCache.size()=3", "m_textMessageSummaryChecksumCache.size()=2",
          "m_discussionChartCache.size()=2"}) {
        EXPECT_TRUE(held.contains(QLatin1String(size))) << held.toStdString();
        EXPECT_TRUE(cache->toString().contains(QLatin1String(size)))
            << cache->toString().toStdString();
    }
    {
        // The trace ends with this block because the comparison after it reads the tables. Four
        // checksums are asked for while the checksum cache has size 2, so that size counts rooms,
        // not page sizes.
        storage_test::SqlTrace trace(path);
        TextMessageDao *messages = cache->textMessageDao();
        for (qint64 userId : {1, 2, 3})
            messages->unreadTextMessagesSummaryByUserId(userId);
        for (qint64 roomId : {1, 2}) {
            messages->discussionChartByRoomId(roomId);
            messages->textMessageSummaryChecksum(roomId, 7);
            messages->textMessageSummaryChecksum(roomId, 50);
        }
        EXPECT_EQ(trace.statements(), QStringList()) << "answered from the snapshot";
    }
    EXPECT_EQ(cacheDifferences(*cache, *storage, wholeDatabaseScope(*storage, {})), QStringList());

    // Consumed: the row and its triggers are gone once the pass commits.
    ASSERT_TRUE(storage_test::finishPass(path));
    storage_test::DirectConnection db(path);
    EXPECT_EQ(db.column("SELECT COUNT(*) FROM LOCAL_DATA_ITEM"), QStringList {"0"});
    EXPECT_EQ(db.column("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'"),
              QStringList {"0"});
}

} // namespace
