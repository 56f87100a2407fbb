/*
 * Tests the life of a storage from construction to shutdown: the errors for unusable paths, the
 * folders and schema it creates, what it repairs on reopening, its connection settings and when it
 * commits. The storage is built inside each test, often in a block of its own, because closing it
 * is part of what is tested. Files are then read through a second connection, while settings and
 * statements are observed on the storage's own one, which is registered under the file path.
 */
#include "impl/StorageImpl.h"
#include "StorageTestSupport.h"
#include "StorageException.h"
#include "User.h"
#include "UserDao.h"
#include "UserList.h"
#include "UserPicture.h"
#include "UserPictureDao.h"

#include <LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using namespace storage_test;

namespace {

// Hash and times are fixed, so tests choose just the id and the name. Names must differ within a
// database, as USER_NAME is unique.
User sampleUser(qint64 userId, const QString &userName)
{
    return User(userId, userName, QStringLiteral("hash"), UserStatus::Active, false,
                UserProperties(), 10, 20);
}

// Provides a temporary folder and no storage, so that a test can prepare the path first and decide
// when to open and close.
class StorageImplTest : public ::testing::Test
{
protected:
    QString path(const QString &relative = QStringLiteral("quorix_server_database_v9.db")) const
    {
        return m_dir.filePath(relative);
    }

    QTemporaryDir m_dir;
};

TEST_F(StorageImplTest, EmptyPathThrowsAndCreatesNothing)
{
    // The folder is listed before and after, so a file left behind by the failed constructor would
    // be noticed.
    const QStringList before
        = QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    try {
        // The braces matter: with round brackets the line would declare a function named storage
        // and construct nothing.
        StorageImpl storage(QString {});
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_EQ(e.m_what, "The databaseFilePathName is empty.");
        // Just the start of the location is compared; whatever follows the colon may change
        // freely.
        EXPECT_TRUE(e.m_where.startsWith("StorageImpl::StorageImpl:")) << e.m_where.toStdString();
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

TEST_F(StorageImplTest, ConstructionFailuresNameTheirCause)
{
    // A plain file stands where a folder would be needed, so file/sub cannot be created below it.
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The opposite case: the path itself is fine but leads to a folder, which SQLite cannot open
    // as a database.
    ASSERT_TRUE(QDir().mkpath(path("folder.db")));

    struct Case
    {
        const char *name;
        QString path;
        QString what;
    };
    // The two messages name different things: a folder failure gives the parent folder of the
    // database, an open failure the full database path.
    const Case cases[] = {
        {"folder below a file", path("file/sub/db.db"),
         "Cannot create folder: " + path("file/sub")},
        {"database is a folder", path("folder.db"), "Cannot open database: " + path("folder.db")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            StorageImpl storage(c.path);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const StorageException &e) {
            EXPECT_EQ(e.m_what, c.what);
        }
    }
    // A failed attempt leaves the connection name free for the next one.
    ASSERT_TRUE(QDir(path("folder.db")).removeRecursively());
    StorageImpl storage(path("folder.db"));
    EXPECT_NE(storage.userDao(), nullptr);
}

TEST_F(StorageImplTest, CreatesFolderChainAndSchema)
{
    const QString file = path("a/b/c/db.db");
    {
        // The block closes the storage, so the second connection below reads the schema from the
        // finished file.
        StorageImpl storage(file);
        EXPECT_EQ(storage.databaseFilePathName(), file);
    }
    ASSERT_TRUE(QFileInfo::exists(file));
    DirectConnection db(file);
    const QStringList tables = db.column("SELECT name FROM sqlite_master WHERE type = 'table'");
    for (const char *table : {"ID_COUNTER", "USER", "USER_PICTURE"})
        EXPECT_TRUE(tables.contains(table)) << table;
    // SQLite adds an index of its own for the UNIQUE user name. It has no statement text, so the
    // condition on sql leaves just the one created by the storage.
    EXPECT_EQ(db.column("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                        "AND tbl_name IN ('ID_COUNTER', 'USER', 'USER_PICTURE')"),
              (QStringList {"IDX_USER_USER_NAME"}));
    EXPECT_EQ(db.column("SELECT sql FROM sqlite_master WHERE name = 'IDX_USER_USER_NAME'"),
              (QStringList {"CREATE INDEX IDX_USER_USER_NAME ON USER(USER_NAME)"}));

    struct Case
    {
        const char *table;
        // Each entry reads name|type|not null|position in the primary key. USER_ID|INTEGER|0|1 is
        // thus the first key column, declared without NOT NULL.
        QStringList columns;
    };
    const Case cases[] = {
        {"ID_COUNTER", {"ENTITY_TYPE|INTEGER|0|1", "NEXT_ENTITY_ID|INTEGER|0|0"}},
        {"USER",
         {"USER_ID|INTEGER|0|1", "USER_NAME|TEXT|1|0", "PASSWORD_HASH|TEXT|1|0",
          "ACCOUNT_STATUS|INTEGER|1|0", "IS_ADMIN|INTEGER|1|0", "PROPERTIES|BLOB|0|0",
          "CREATED_UTC_MILLIS|INTEGER|1|0", "LAST_MODIFIED_UTC_MILLIS|INTEGER|1|0"}},
        {"USER_PICTURE",
         {"USER_ID|INTEGER|0|1", "IMAGE_DATA|BLOB|0|0", "PROPERTIES|BLOB|0|0",
          "CREATED_UTC_MILLIS|INTEGER|1|0", "LAST_MODIFIED_UTC_MILLIS|INTEGER|1|0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // The inner quotes are needed because notnull is a keyword in SQLite; the column names of
        // the foreign key query below are quoted for the same reason.
        EXPECT_EQ(db.rows(QStringLiteral("SELECT name, type, \"notnull\", pk FROM "
                                         "pragma_table_info('%1') ORDER BY cid")
                              .arg(c.table)),
                  c.columns);
    }
    EXPECT_EQ(
        db.rows("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('USER_PICTURE')"),
        (QStringList {"USER|USER_ID|USER_ID"}));
}

// Other programs open this file too and read the schema as stored, so the
// statements are compared as SQLite keeps them.
TEST_F(StorageImplTest, SchemaStatementsAreStoredExactly)
{
    {
        StorageImpl storage(path());
    }
    DirectConnection db(path());
    struct Case
    {
        const char *name;
        const char *sql;
    };
    const Case cases[] = {
        {"ID_COUNTER",
         "CREATE TABLE ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)"},
        {"USER",
         "CREATE TABLE USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, "
         "PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT "
         "NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
         "INTEGER NOT NULL)"},
        {"USER_PICTURE",
         "CREATE TABLE USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, PROPERTIES "
         "BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, "
         "FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))"},
        {"IDX_USER_USER_NAME", "CREATE INDEX IDX_USER_USER_NAME ON USER(USER_NAME)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db.column(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'")
                                .arg(QLatin1String(c.name))),
                  (QStringList {QString::fromLatin1(c.sql)}));
    }
}

TEST_F(StorageImplTest, ReopeningKeepsRowsAndAddsOnlyWhatIsMissing)
{
    {
        StorageImpl storage(path());
        // The id is drawn before insertUser is called. In a new database it is 1, which the checks
        // after reopening rely on.
        storage.userDao()->insertUser(sampleUser(storage.userDao()->nextUserId(), "ann"));
    }
    {
        DirectConnection db(path());
        // The index is dropped while no storage is open, so the next constructor has to find the
        // gap.
        ASSERT_EQ(
            sqlite3_exec(db.handle(), "DROP INDEX IDX_USER_USER_NAME", nullptr, nullptr, nullptr),
            0);
    }
    StorageImpl storage(path());
    EXPECT_EQ(storage.userDao()->findUserByUserName("ann").userId(), 1);
    // The counter was saved with the user: id 1 is used up, and a counter starting afresh would
    // hand it out again.
    EXPECT_EQ(storage.userDao()->nextUserId(), 2);
    DirectConnection db(path());
    EXPECT_EQ(db.column("SELECT count(*) FROM sqlite_master WHERE name = 'IDX_USER_USER_NAME'"),
              (QStringList {"1"}));
}

TEST_F(StorageImplTest, RollbackJournalAndForeignKeysOn)
{
    StorageImpl storage(path());
    SqlTrace trace(path());
    // Uses the storage's own connection; false means that it is not opened if closed. Foreign key
    // checking is set per connection, so a second one would answer for itself and prove nothing.
    QSqlQuery query(QSqlDatabase::database(path(), false));
    ASSERT_TRUE(query.exec("PRAGMA journal_mode") && query.next());
    EXPECT_EQ(query.value(0).toString(), "delete");
    ASSERT_TRUE(query.exec("PRAGMA foreign_keys") && query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    // Ends the query before the storage writes on the same connection.
    query.finish();
    LogCapture log;
    // There is no user 5, so the picture has no row to refer to. The log shows that the foreign
    // key was the reason for the exception.
    EXPECT_THROW(storage.userPictureDao()->insertUserPicture(
                     UserPicture(5, "jpeg", UserPictureProperties(), 1, 2)),
                 StorageException);
    EXPECT_TRUE(log.contains("FOREIGN KEY constraint failed"));
}

TEST_F(StorageImplTest, ShutdownCommitsPendingWritesAndOnlyThen)
{
    // Held by pointers so that the storage can be destroyed first while the trace is still
    // listening; the commit is sent during that destruction.
    auto storage = std::make_unique<StorageImpl>(path());
    auto trace = std::make_unique<SqlTrace>(path());
    storage->userDao()->findUserByUserId(1);
    storage->userDao()->insertUser(sampleUser(7, "late"));
    // Destroyed before the event loop has run the commit timer.
    storage.reset();
    // The read and the insert before it end in a single commit.
    EXPECT_EQ(trace->count("COMMIT"), 1);
    EXPECT_TRUE(trace->statements().filter("wal_checkpoint").isEmpty());
    {
        DirectConnection db(path());
        EXPECT_EQ(db.column("SELECT USER_NAME FROM USER"), (QStringList {"late"}));
    }

    storage = std::make_unique<StorageImpl>(path());
    trace = std::make_unique<SqlTrace>(path());
    // Just reading opens no transaction, so closing has nothing to commit.
    storage->userDao()->selectAllUsers();
    storage.reset();
    EXPECT_EQ(trace->count("COMMIT"), 0);
    EXPECT_EQ(trace->count("BEGIN TRANSACTION"), 0);
}

// Callers may keep an access object's pointer across passes, since a finished pass does not
// replace the object.
TEST_F(StorageImplTest, GettersAreStable)
{
    StorageImpl storage(path());
    UserDao *users = storage.userDao();
    UserPictureDao *pictures = storage.userPictureDao();
    users->insertUser(sampleUser(1, "x"));
    ASSERT_TRUE(finishPass(path()));
    EXPECT_EQ(storage.userDao(), users);
    EXPECT_EQ(storage.userPictureDao(), pictures);
}

} // namespace
