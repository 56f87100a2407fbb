/*
 * Tests the helpers that the table implementations share for preparing, running and reporting SQL.
 * Statements are prepared once and cached, then run with fresh values through execWrite or
 * execRead, and failures surface as a StorageException naming the place and the SQL error. Index
 * and table creation go through the same object and report in the same way.
 */
#include "RawStorageFixture.h"
#include "StorageException.h"
#include "impl/QueryExec.h"

#include <LogCapture.h>

#include <QSqlError>

using namespace storage_test;

namespace {

class DaoImplNeedsTest : public RawStorageFixture
{
};

TEST(SqlErrorTextTest, NamesTheTypeThenEveryText)
{
    struct Case
    {
        const char *name;
        QSqlError error;
        QString text;
    };
    // The text is the type's name, then the driver text, the database text and QSqlError::text(),
    // with empty ones left out. For D and B the last is "B D", as Qt puts the database text first;
    // with D alone it is D again, hence "D; D". A type the table doesn't know is shown by its
    // number.
    const Case cases[] = {
        {"statement error", QSqlError("D", "B", QSqlError::StatementError),
         "SQL statement syntax error; D; B; B D"},
        {"no error, no texts", QSqlError(), "No error occurred"},
        {"connection error", QSqlError("D", "", QSqlError::ConnectionError),
         "Connection error; D; D"},
        {"transaction error", QSqlError("", "B", QSqlError::TransactionError),
         "Transaction failed error; B; B"},
        {"unknown error", QSqlError("D", "B", QSqlError::UnknownError), "Unknown error; D; B; B D"},
        {"type outside the table", QSqlError("D", "B", static_cast<QSqlError::ErrorType>(7)),
         "QSqlError (7); D; B; B D"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storage_impl::sqlErrorText(c.error), c.text);
    }
}

TEST_F(DaoImplNeedsTest, CachesOneQueryPerLiteralAddress)
{
    // Equal text in two separate arrays, so the addresses differ. The cache goes by address and
    // gives each its own query; a caller must therefore pass SQL whose address stays valid and
    // keeps its text.
    static const char first[] = "SELECT NAME FROM T WHERE ID = ?";
    static const char second[] = "SELECT NAME FROM T WHERE ID = ?";
    QSqlQuery *query = m_needs->preparedQuery(first);
    EXPECT_EQ(m_needs->preparedQuery(first), query);
    EXPECT_NE(m_needs->preparedQuery(second), query);
    EXPECT_TRUE(query->isForwardOnly());
}

TEST_F(DaoImplNeedsTest, PrepareFailureThrowsAndStaysCached)
{
    static const char sql[] = "SELECT * FROM NO_SUCH_TABLE";
    LogCapture log;
    try {
        m_needs->preparedQuery(sql);
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_where.startsWith("storage_impl::DaoImplNeeds::preparedQuery:"));
        EXPECT_TRUE(e.m_what.startsWith("QSqlQuery::prepare() failed; SQL statement syntax error"))
            << e.m_what.toStdString();
        EXPECT_TRUE(e.m_what.endsWith("; SELECT * FROM NO_SUCH_TABLE"));
        EXPECT_TRUE(log.messages(QtCriticalMsg).contains(e.m_what));
    }
    // The second call for the same address returns the failed query without throwing. A caller
    // that goes on after the first exception meets the error again at exec.
    QSqlQuery *query = m_needs->preparedQuery(sql);
    EXPECT_FALSE(query->exec());
    EXPECT_TRUE(query->lastError().isValid());
}

// The values go into the statement's own bound list: each run must replace
// every value of the run before, and a run with a value short must fail
// instead of running with the previous run's value in its place.
TEST_F(DaoImplNeedsTest, EachRunBindsExactlyItsOwnValues)
{
    static const char sql[] = "INSERT INTO T (ID, NAME) VALUES (?, ?)";
    QSqlQuery *query = m_needs->preparedQuery(sql);
    storage_impl::execWrite(query, {1, QStringLiteral("one")}, "test::write");
    // The null value is stored as NULL and comes back from names() as an empty string.
    storage_impl::execWrite(query, {qint64(2), QVariant()}, "test::write");
    {
        LogCapture log;
        try {
            storage_impl::execWrite(query, {3}, "test::write");
            FAIL() << "no exception";
        } catch (const StorageException &e) {
            EXPECT_TRUE(e.m_what.contains("Parameter count mismatch")) << e.m_what.toStdString();
        }
    }
    storage_impl::execWrite(query, {4, QByteArray("four")}, "test::write");
    // Three rows, for ids 1, 2 and 4: the short run for id 3 wrote nothing, and the query was
    // still usable after it.
    EXPECT_EQ(names(), (QStringList {"one", "", "four"}));

    QStringList read;
    storage_impl::execRead(m_needs->preparedQuery("SELECT ID FROM T WHERE ID > ? AND ID < ?"),
                           {1, 5}, "test::read", [&](const QSqlQuery &row) {
                               read.append(row.value(0).toString());
                               return true;
                           });
    EXPECT_EQ(read, (QStringList {"2", "4"}));
}

TEST_F(DaoImplNeedsTest, CreatesOneIndexPerColumnAgainAndAgain)
{
    m_needs->execSqlQuery("CREATE TABLE USER_TO_ROOM_RELATION (USER_ID INTEGER, ROOM_ID INTEGER)");
    // The second round must accept the existing indexes and leave both as they are. Sorting by
    // rowid also checks that they were created in the order of the column list.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_needs->createIndexesIfNotExists("USER_TO_ROOM_RELATION", {"USER_ID", "ROOM_ID"});
        DirectConnection db(m_path);
        EXPECT_EQ(
            db.rows("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name "
                    "= 'USER_TO_ROOM_RELATION' ORDER BY rowid"),
            (QStringList {"IDX_USER_TO_ROOM_RELATION_USER_ID|CREATE INDEX "
                          "IDX_USER_TO_ROOM_RELATION_USER_ID ON USER_TO_ROOM_RELATION(USER_ID)",
                          "IDX_USER_TO_ROOM_RELATION_ROOM_ID|CREATE INDEX "
                          "IDX_USER_TO_ROOM_RELATION_ROOM_ID ON USER_TO_ROOM_RELATION(ROOM_ID)"}));
    }
    // An empty column list is allowed and must not throw.
    m_needs->createIndexesIfNotExists("T", {});
}

TEST_F(DaoImplNeedsTest, SchemaStatementFailuresThrowAndStop)
{
    LogCapture log;
    try {
        // The bad column comes first, so finding no index afterwards shows that the valid NAME was
        // not attempted once the first statement had failed.
        m_needs->createIndexesIfNotExists("T", {"NO_SUCH_COLUMN", "NAME"});
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_where.startsWith("storage_impl::DaoImplNeeds::createIndexesIfNotExists:"));
        EXPECT_TRUE(e.m_what.contains("no such column"));
    }
    DirectConnection db(m_path);
    EXPECT_EQ(db.column("SELECT count(*) FROM sqlite_master WHERE name LIKE 'IDX_T_%'"),
              (QStringList {"0"}));
    try {
        // The fixture has already created T, and the statement has no IF NOT EXISTS.
        m_needs->execSqlQuery("CREATE TABLE T (X)");
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_where.startsWith("storage_impl::DaoImplNeeds::execSqlQuery:"));
        EXPECT_TRUE(e.m_what.contains("already exists"));
        EXPECT_TRUE(log.messages(QtCriticalMsg).contains(e.m_what));
    }
}

} // namespace
