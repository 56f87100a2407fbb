/*
 * Runs whole storage scenarios in a child process and checks them from two sides: the key=value
 * lines the child printed, and the database file, opened directly once the child has ended. The
 * child must have started and exited with 0 before its values mean anything, so those two checks
 * are assertions that stop the test. A key the child never printed reads as an empty string and
 * fails its comparison.
 */
#include "StorageChildProcess.h"
#include "StorageTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage_test;

namespace {

// These run in a child process, because only there the application object
// can be StorageTestApplication, with the server's event dispatch.

TEST(StorageEventDispatchTest, FailedEventUndoesItsWritesAndThePassGoesOn)
{
    QTemporaryDir dir;
    const ChildResult child = runStorageChild("dispatch", dir.filePath("db.db"));
    ASSERT_TRUE(child.started);
    ASSERT_EQ(child.exitCode, 0) << child.lines.join('\n').toStdString()
                                 << child.errorOutput.toStdString();
    EXPECT_EQ(child.values.value("users"), "1,4") << "bob's insert went with the failed event";
    // One begin and one commit although an event failed: its writes are undone inside the pass's
    // transaction, without ending it.
    EXPECT_EQ(child.values.value("begin"), "1");
    EXPECT_EQ(child.values.value("commit"), "1");
    EXPECT_EQ(child.values.value("caught"), "1");
    EXPECT_EQ(child.values.value("discarded"), "1");
    const QString critical = child.values.value("critical");
    EXPECT_TRUE(critical.contains("StorageException at storage_impl::UserDaoImpl::insertUser:"))
        << critical.toStdString();
    EXPECT_TRUE(critical.contains("UNIQUE constraint failed: USER.USER_NAME"));

    DirectConnection db(dir.filePath("db.db"));
    EXPECT_EQ(db.column("SELECT USER_NAME FROM USER ORDER BY USER_ID"),
              (QStringList {"alice", "carol"}));
}

TEST(StorageEventDispatchTest, FailedCommitIsRolledBackAndLaterPassesCommit)
{
    QTemporaryDir dir;
    const ChildResult child = runStorageChild("commit-failure", dir.filePath("db.db"));
    ASSERT_TRUE(child.started);
    ASSERT_EQ(child.exitCode, 0) << child.lines.join('\n').toStdString()
                                 << child.errorOutput.toStdString();
    EXPECT_EQ(child.values.value("users"), "2");
    EXPECT_EQ(child.values.value("pictures"), "0");
    EXPECT_EQ(child.values.value("inTransaction"), "0");
    // Two passes begin and both try to commit; one try fails and is rolled back. The commit count
    // is thus one of attempts, not of successes.
    EXPECT_EQ(child.values.value("begin"), "2");
    EXPECT_EQ(child.values.value("commit"), "2");
    EXPECT_EQ(child.values.value("rollback"), "1");
    EXPECT_EQ(child.values.value("caught"), "1");
    EXPECT_EQ(child.values.value("discarded"), "1");
    EXPECT_TRUE(
        child.values.value("critical")
            .contains("StorageException at storage_impl::TransactionAutomator::commitTransaction:"))
        << child.values.value("critical").toStdString();

    DirectConnection db(dir.filePath("db.db"));
    EXPECT_EQ(db.column("SELECT USER_NAME FROM USER"), (QStringList {"bob"}));
}

} // namespace
