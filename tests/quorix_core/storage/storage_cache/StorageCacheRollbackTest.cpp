#include "StorageCacheChildProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage_cache_test;

namespace {

// Writes that callers saw succeed and the database then lost, in real event
// dispatches of a child under the server's notify. Afterwards every memory
// answer equals the tables, and the snapshot written at the next shutdown
// carries nothing of the lost writes.
enum class PassOutcome { Lost, LostOrKept, Kept };

struct RollbackCase
{
    const char *mode;
    // A full disk may cost SQLite the failed statement only; a commit that
    // meets another reader's lock is retried, so nothing is lost at all.
    PassOutcome outcome;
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
    if (c.outcome == PassOutcome::Kept) {
        EXPECT_EQ(child.value("lost"), "1") << child.transcript();
        EXPECT_EQ(child.value("discarded"), "0") << child.transcript();
        EXPECT_EQ(child.value("critical"), "") << child.transcript();
    } else if (c.outcome == PassOutcome::Lost || child.value("lost") == "0") {
        EXPECT_EQ(child.value("lost"), "0") << child.transcript();
        EXPECT_GE(child.value("discarded").toInt(), 1) << child.transcript();
        EXPECT_EQ(child.value("chartHasLost"), "0") << child.transcript();
        EXPECT_EQ(child.value("unreadHasLost"), "0") << child.transcript();
    }
    EXPECT_EQ(child.value("differences"), "0") << child.transcript();
    if (c.outcome != PassOutcome::Kept) {
        EXPECT_TRUE(child.value("critical").contains(QLatin1String(c.criticalFragment)))
            << child.transcript();
    }
    // The restart found a snapshot, so the answers after it came from memory.
    EXPECT_TRUE(child.value("loaded").contains("m_discussionChartCache.size()=3"))
        << child.transcript();
    EXPECT_EQ(child.value("differencesAfterRestart"), "0") << child.transcript();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StorageCacheRollbackTest,
    ::testing::Values(
        RollbackCase {"dispatch-throws", PassOutcome::Lost,
                      "UNIQUE constraint failed: USER.USER_NAME"},
        RollbackCase {"foreign-key-at-commit", PassOutcome::Lost, "FOREIGN KEY constraint failed"},
        RollbackCase {"locked-at-commit", PassOutcome::Kept, ""},
        RollbackCase {"database-rolls-back", PassOutcome::Lost, "the writes of this pass are lost"},
        RollbackCase {"database-rolls-back-and-escapes", PassOutcome::Lost, "boom"},
        RollbackCase {"disk-full", PassOutcome::LostOrKept, "full"}),
    [](const ::testing::TestParamInfo<RollbackCase> &info) {
        QString name = QString::fromLatin1(info.param.mode);
        name.remove(QLatin1Char('-'));
        return name.toStdString();
    });

} // namespace
