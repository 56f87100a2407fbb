#include "StorageChildProcess.h"
#include "StorageTestSupport.h"

#include "User.h"
#include "UserDao.h"
#include "impl/StorageImpl.h"

#include <LogCapture.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage_test;

namespace {

// Another process reads the database for 8 s while the server writes: the
// passes go on without waiting for the lock, nothing is rolled back, and
// everything written is committed once the lock goes.
TEST(StorageBusyDatabaseTest, LockedDatabaseDelaysCommitsWithoutLosingOrStalling)
{
    if (!ReadLockHolder::isAvailable())
        GTEST_SKIP() << "needs /usr/bin/python3 to hold the lock";
    QTemporaryDir dir;
    const QString path = dir.filePath("db.db");
    const ChildResult child = runStorageChild("busy", path);
    ASSERT_TRUE(child.started);
    ASSERT_EQ(child.exitCode, 0) << child.lines.join('\n').toStdString()
                                 << child.errorOutput.toStdString();
    const int passes = child.values.value("passes").toInt();
    const int written = child.values.value("written").toInt();
    // About 160 passes of 50 ms each in 8 s; a loop stalled by the lock
    // manages only a few.
    EXPECT_GT(passes, 40) << child.lines.join('\n').toStdString();
    EXPECT_GT(child.values.value("joined").toInt(), passes / 2)
        << "passes under the lock join the transaction still open";
    EXPECT_GT(child.values.value("commitAttempts").toInt(), 2);
    // The busy timeout is 100 ms; waiting the driver's old 5 s shows here.
    EXPECT_LT(child.values.value("largestGap").toInt(), 1000);
    EXPECT_EQ(child.values.value("committed").toStdString(), "1");
    EXPECT_EQ(child.values.value("caught").toStdString(), "0");
    EXPECT_EQ(child.values.value("discarded").toStdString(), "0");
    EXPECT_EQ(child.values.value("critical").toStdString(), "");
    EXPECT_EQ(child.values.value("warnings").toStdString(), "1")
        << "one warning per held transaction";
    EXPECT_TRUE(child.values.value("warning").contains("locked"))
        << child.values.value("warning").toStdString();

    DirectConnection db(path);
    EXPECT_EQ(db.column("SELECT count(*) FROM USER").value(0).toInt(), written);
    EXPECT_EQ(db.column("SELECT max(USER_ID) FROM USER").value(0).toInt(), written);
}

// Nothing can retry after the COMMIT at shutdown: it waits for the lock to
// go instead of dropping the pending writes.
TEST(StorageBusyDatabaseTest, ShutdownWaitsForTheLockToCommit)
{
    if (!ReadLockHolder::isAvailable())
        GTEST_SKIP() << "needs /usr/bin/python3 to hold the lock";
    QTemporaryDir dir;
    const QString path = dir.filePath("db.db");
    LogCapture log;
    auto storage = std::make_unique<StorageImpl>(path);
    ReadLockHolder holder;
    ASSERT_TRUE(holder.start(path, 2));
    for (qint64 userId : {1, 2}) {
        storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                            QStringLiteral("hash"), UserStatus::Active, false,
                                            UserProperties(), 1, 2));
    }
    // The pass's own COMMIT meets the lock first.
    QDeadlineTimer deadline(10000);
    while (log.messages(QtWarningMsg).isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(log.messages(QtWarningMsg).size(), 1);
    ASSERT_EQ(holder.process().state(), QProcess::Running) << "the lock went too early";
    storage.reset();
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
    ASSERT_TRUE(holder.waitForRelease());
    DirectConnection db(path);
    EXPECT_EQ(db.column("SELECT USER_NAME FROM USER ORDER BY USER_ID"),
              (QStringList {"user1", "user2"}));
}

} // namespace
