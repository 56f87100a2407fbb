/*
 * Runs the user DAO against a real SQLite database and checks what it reads back, what reaches the
 * file and how failures surface. Tests that look at the file first let finishPass end the open
 * transaction, then read through a DirectConnection. m_path serves both as the connection name and
 * as the database path. A failed statement must arrive as a StorageException that names the DAO
 * method and keeps SQLite's own message.
 */
#include "StorageException.h"
#include "StorageFixture.h"

#include <LogCapture.h>

#include <algorithm>
#include <sqlite3.h>

using namespace storage_test;

namespace {

class UserDaoImplTest : public StorageFixture
{
protected:
    // The flag is set and the two times differ from each other, so a column that is skipped or
    // swapped shows up when the stored user is compared.
    static User fullUser()
    {
        UserProperties properties;
        return User(7, "Grace", User::passwordHash("secret"), UserStatus::Suspended, true,
                    properties, 1111, 2222);
    }
};

TEST_F(UserDaoImplTest, StoresEveryFieldAndFindsByIdOrExactName)
{
    const User stored = fullUser();
    users()->insertUser(stored);
    users()->insertUser(user(8, "grace"));
    EXPECT_EQ(users()->findUserByUserId(7), stored);
    EXPECT_EQ(users()->findUserByUserName("Grace"), stored);
    EXPECT_EQ(users()->findUserByUserName("grace").userId(), 8) << "names differ by case";
    EXPECT_TRUE(users()->findUserByUserName("GRACE").isNull());
    EXPECT_TRUE(users()->findUserByUserId(9).isNull());

    // The same after the commit and a restart.
    ASSERT_TRUE(finishPass(m_path));
    m_storage.reset();
    m_storage = std::make_unique<StorageImpl>(m_path);
    EXPECT_EQ(users()->findUserByUserId(7), stored);
    DirectConnection db(m_path);
    // PROPERTIES is compared inside the query, so the binary value need not pass through the text
    // conversion of rows(). The last 1 is that comparison being true; the two after Grace are the
    // Suspended status and the admin flag.
    EXPECT_EQ(db.rows("SELECT USER_ID, USER_NAME, ACCOUNT_STATUS, IS_ADMIN, CREATED_UTC_MILLIS, "
                      "LAST_MODIFIED_UTC_MILLIS, PROPERTIES = X'"
                      + stored.properties().toByteArray().toHex()
                      + "' FROM USER WHERE USER_ID = 7"),
              (QStringList {"7|Grace|1|1|1111|2222|1"}));
}

TEST_F(UserDaoImplTest, UpdateOverwritesEverythingButTheKey)
{
    users()->insertUser(user(1, "ann", 10, 20));
    const User changed(1, "anne", "other", UserStatus::DeletionInProgress, true, UserProperties(),
                       11, 21);
    users()->updateUser(changed);
    EXPECT_EQ(users()->findUserByUserId(1), changed);
    // A missing user is not an error.
    users()->updateUser(user(99, "nobody"));
    users()->deleteUserByUserId(98);
    // Still one row: the update of user 99 did not insert it, and deleting 98 touched nothing.
    EXPECT_EQ(users()->selectAllUsers().size(), 1);
}

TEST_F(UserDaoImplTest, SelectsAllAndDeletes)
{
    EXPECT_TRUE(users()->selectAllUsers().isEmpty());
    for (qint64 id : {3, 1, 2})
        users()->insertUser(user(id, QStringLiteral("u%1").arg(id)));
    QList<qint64> ids = users()->selectAllUsers().userIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64> {1, 2, 3}));
    users()->deleteUserByUserId(2);
    EXPECT_TRUE(users()->findUserByUserId(2).isNull());
    EXPECT_EQ(users()->selectAllUsers().size(), 2);
}

TEST_F(UserDaoImplTest, ConstraintViolationsThrowWithTheOperation)
{
    users()->insertUser(user(1, "ann"));
    pictures()->insertUserPicture(UserPicture(1, "jpeg", UserPictureProperties(), 1, 2));
    struct Case
    {
        const char *name;
        std::function<void()> write;
        const char *where;
        const char *what;
    };
    // The cases share one database and run in order. The third first inserts user 3 successfully,
    // so its failure comes from the update alone.
    const Case cases[] = {
        {"same id", [&]() { users()->insertUser(user(1, "bob")); },
         "storage_impl::UserDaoImpl::insertUser:", "UNIQUE constraint failed: USER.USER_ID"},
        {"same name", [&]() { users()->insertUser(user(2, "ann")); },
         "storage_impl::UserDaoImpl::insertUser:", "UNIQUE constraint failed: USER.USER_NAME"},
        {"rename onto a taken name",
         [&]() {
             users()->insertUser(user(3, "cid"));
             users()->updateUser(user(3, "ann"));
         },
         "storage_impl::UserDaoImpl::updateUser:", "UNIQUE constraint failed: USER.USER_NAME"},
        {"user who still has a picture", [&]() { users()->deleteUserByUserId(1); },
         "storage_impl::UserDaoImpl::deleteUserByUserId:", "FOREIGN KEY constraint failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        try {
            c.write();
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &e) {
            EXPECT_TRUE(e.m_where.startsWith(c.where)) << e.m_where.toStdString();
            EXPECT_TRUE(e.m_what.contains(c.what)) << e.m_what.toStdString();
            // Each failure must log exactly one critical message, equal to the text of the
            // exception.
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {e.m_what});
            EXPECT_EQ(e.toString(), "StorageException at " + e.m_where + " - " + e.m_what);
        }
    }
    EXPECT_EQ(users()->findUserByUserId(1).userName(), "ann");
}

TEST_F(UserDaoImplTest, NamesTravelAsBoundValuesNeverAsSql)
{
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL.
    const QString hostile = "x'; DROP TABLE USER; --";
    users()->insertUser(user(1, hostile));
    EXPECT_EQ(users()->findUserByUserName(hostile).userId(), 1);
    EXPECT_TRUE(users()->findUserByUserName("x").isNull());
    ASSERT_TRUE(finishPass(m_path));
    DirectConnection db(m_path);
    EXPECT_EQ(db.column("SELECT USER_NAME FROM USER"), (QStringList {hostile}));
}

// An error while stepping through the rows must not pass for the end of the
// result.
TEST_F(UserDaoImplTest, ErrorWhileSteppingIsNotAShortResult)
{
    for (qint64 id = 1; id <= 300; ++id)
        users()->insertUser(user(id, QStringLiteral("user%1").arg(id)));
    ASSERT_TRUE(finishPass(m_path));

    struct Budget
    {
        int calls = 0;
        int limit = -1;
    } budget;
    // SQLite calls this about every 10 virtual machine instructions, as registered below, and a
    // nonzero return interrupts the running statement. With limit at -1 it only counts.
    auto onProgress = [](void *context) -> int {
        Budget *b = static_cast<Budget *>(context);
        ++b->calls;
        return b->limit >= 0 && b->calls > b->limit ? 1 : 0;
    };
    sqlite3 *handle = sqliteHandle(m_path);
    sqlite3_progress_handler(handle, 10, onProgress, &budget);
    EXPECT_EQ(users()->selectAllUsers().size(), 300);
    const int fullRun = budget.calls;
    ASSERT_GT(fullRun, 4);

    // The handler keeps the address of budget, so assigning to it restarts the count in place. If
    // a full run took 100 calls, the limit is 50 and the 51st call interrupts the query midway.
    budget = Budget {0, fullRun / 2};
    LogCapture log;
    try {
        const UserList partial = users()->selectAllUsers();
        ADD_FAILURE() << "returned " << partial.size() << " users";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_where.startsWith("storage_impl::UserDaoImpl::selectAllUsers:"));
        EXPECT_TRUE(e.m_what.contains("interrupted")) << e.m_what.toStdString();
    }
    // The handler must go before budget leaves scope, and while it is set the next query would be
    // interrupted too.
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    EXPECT_EQ(users()->selectAllUsers().size(), 300) << "the query is usable again";
}

} // namespace
