#include "StorageChildProcess.h"
#include "StorageTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage_test;

namespace {

// A writer killed at any moment leaves a sound database that holds every
// pass it had seen committed, and no part of a pass it had not.
TEST(StorageCrashSafetyTest, KilledWriterLosesNoCommittedPass)
{
    const int usersPerPass = 25;
    for (int killAfter : {3, 17, 40}) {
        SCOPED_TRACE(killAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath("db.db");
        int lastCommitted = 0;
        const ChildResult child
            = runStorageChild("writer", path, [&](QProcess &process, const QString &line) {
                  if (!line.startsWith("committed="))
                      return;
                  lastCommitted = line.section('=', 1).toInt();
                  if (lastCommitted == killAfter)
                      process.kill();
              });
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.crashed) << child.errorOutput.toStdString();
        ASSERT_GE(lastCommitted, killAfter);

        DirectConnection db(path);
        EXPECT_EQ(db.column("PRAGMA integrity_check"), (QStringList {"ok"}));
        const int userCount = db.column("SELECT count(*) FROM USER").value(0).toInt();
        EXPECT_GE(userCount, lastCommitted * usersPerPass);
        EXPECT_EQ(userCount % usersPerPass, 0) << "a pass is kept whole or not at all";
        EXPECT_EQ(db.column("SELECT max(USER_ID) FROM USER").value(0).toInt(), userCount);
        // The counter is stored with the rows that use its ids, so that no
        // id of theirs is handed out again after the restart.
        EXPECT_EQ(db.column("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = 1")
                      .value(0)
                      .toInt(),
                  userCount + 1);
    }
}

} // namespace
