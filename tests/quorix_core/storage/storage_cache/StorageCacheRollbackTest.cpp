#include "StorageCacheChildProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage_cache_test;

namespace {

// Writes that callers saw succeed and the database then lost, in real event
// dispatches of a child under the server's notify. Afterwards every memory
// answer equals the tables, and the snapshot written at the next shutdown
// carries nothing of the lost writes.
struct RollbackCase
{
    const char *mode;
    // Whether the whole pass must be gone; a full disk may cost SQLite the
    // failed statement only.
    bool mustLoseThePass;
    const char *criticalFragment;
};

class StorageCacheRollbackTest : public ::testing::TestWithParam<RollbackCase>
{
};

TEST_P(StorageCacheRollbackTest, MemoryFollowsTheDatabaseAndTheSnapshotCarriesNoLostWrite)
{
    const RollbackCase &c = GetParam();
    QTemporaryDir dir;
    const CacheChildResult child = runCacheChild(c.mode, dir.filePath("db.db"));
    ASSERT_TRUE(child.started);
    ASSERT_FALSE(child.crashed) << child.transcript();
    ASSERT_EQ(child.exitCode, 0) << child.transcript();
    EXPECT_FALSE(child.errorOutput.contains("Sanitizer")) << child.transcript();
    EXPECT_FALSE(child.errorOutput.contains("runtime error")) << child.transcript();

    EXPECT_EQ(child.value("primed"), "0") << child.transcript();
    EXPECT_EQ(child.value("kept"), "1") << child.transcript();
    if (c.mustLoseThePass || child.value("lost") == "0") {
        EXPECT_EQ(child.value("lost"), "0") << child.transcript();
        EXPECT_GE(child.value("discarded").toInt(), 1) << child.transcript();
        EXPECT_EQ(child.value("chartHasLost"), "0") << child.transcript();
        EXPECT_EQ(child.value("unreadHasLost"), "0") << child.transcript();
    }
    EXPECT_EQ(child.value("differences"), "0") << child.transcript();
    EXPECT_TRUE(child.value("critical").contains(QLatin1String(c.criticalFragment)))
        << child.transcript();
    // The restart found a snapshot, so the answers after it came from memory.
    EXPECT_TRUE(child.value("loaded").contains("m_discussionChartCache.size()=3"))
        << child.transcript();
    EXPECT_EQ(child.value("differencesAfterRestart"), "0") << child.transcript();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StorageCacheRollbackTest,
    ::testing::Values(
        RollbackCase {"dispatch-throws", true, "UNIQUE constraint failed: USER.USER_NAME"},
        RollbackCase {"foreign-key-at-commit", true, "FOREIGN KEY constraint failed"},
        RollbackCase {"locked-at-commit", true, "database is locked"},
        RollbackCase {"database-rolls-back", true, "the writes of this pass are lost"},
        RollbackCase {"database-rolls-back-and-escapes", true, "boom"},
        RollbackCase {"disk-full", false, "full"}),
    [](const ::testing::TestParamInfo<RollbackCase> &info) {
        QString name = QString::fromLatin1(info.param.mode);
        name.remove(QLatin1Char('-'));
        return name.toStdString();
    });

} // namespace
