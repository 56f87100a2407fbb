/*
 * Checks how the writes of one pass end up in one SQLite transaction: the first write begins it,
 * later ones join it, and finishPass() sees it committed. A failed COMMIT, or a rollback by SQLite
 * itself, loses the pass and is counted in m_discarded, while a StorageEventDispatchScope can undo
 * just the writes of one dispatch. Handed-out ids are the exception, since the counter does not go
 * back with a rollback. The tests follow the statements with SqlTrace and read the committed state
 * through a second connection, because the storage's own connection also sees uncommitted rows.
 */
#include "RawStorageFixture.h"
#include "StorageEventDispatchScope.h"
#include "StorageException.h"
#include "prime/CommitGate.h"

#include <LogCapture.h>

#include <QFile>
#include <unistd.h>

using namespace storage_test;

namespace {

class TransactionAutomatorTest : public RawStorageFixture
{
protected:
    // Hands out a room id in a pass whose COMMIT then fails and is rolled
    // back.
    qint64 handOutIdInAFailedPass()
    {
        // This write opens the transaction; the id and the child row below then belong to the same
        // pass.
        insertRow(1, "a");
        const qint64 id = m_counter->nextEntityId(storage_impl::EntityType::Room);
        // Checked only at COMMIT, so that the commit itself fails.
        EXPECT_TRUE(execOnConnection(m_path, "PRAGMA defer_foreign_keys = ON"));
        insertChild(1, 42);
        EXPECT_THROW(automator()->commitTransaction(), StorageException);
        EXPECT_FALSE(isInTransaction(m_path));
        EXPECT_EQ(m_discarded, 1);
        return id;
    }

    // Opens a separate connection, which sees committed rows only. names(), in contrast, also
    // returns what the running pass has written.
    QStringList committedNames() const
    {
        DirectConnection db(m_path);
        return db.column("SELECT NAME FROM T ORDER BY ID");
    }
};

TEST_F(TransactionAutomatorTest, OnePassOneTransaction)
{
    SqlTrace trace(m_path);
    EXPECT_TRUE(names().isEmpty());
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 0) << "a read never begins one";
    EXPECT_EQ(trace.count("COMMIT"), 0);

    // The first insert begins the transaction and the second joins it, hence a single BEGIN for
    // both.
    insertRow(1, "a");
    insertRow(2, "b");
    EXPECT_TRUE(automator()->isTransactionOpen());
    EXPECT_EQ(names(), (QStringList {"a", "b"})) << "a read sees the pass's writes";
    EXPECT_TRUE(committedNames().isEmpty()) << "nothing is committed before the pass ends";
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 1);
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(trace.count("COMMIT"), 1);
    EXPECT_EQ(committedNames(), (QStringList {"a", "b"}));

    // The counts run on from the first pass, so 2 means one more BEGIN and one more COMMIT.
    insertRow(3, "c");
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 2);
    EXPECT_EQ(trace.count("COMMIT"), 2);
}

TEST_F(TransactionAutomatorTest, StatementFailureKeepsThePassWrites)
{
    LogCapture log;
    insertRow(1, "a");
    // The name "a" is taken. SQLite undoes just the failing statement and leaves the transaction
    // open, so rows 1 and 3 are committed together and no loss is reported.
    EXPECT_THROW(insertRow(2, "a"), StorageException);
    insertRow(3, "c");
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(committedNames(), (QStringList {"a", "c"}));
    EXPECT_EQ(m_discarded, 0);
}

TEST_F(TransactionAutomatorTest, FailedBeginArmsNoCommitAndIsTriedAgain)
{
    SqlTrace trace(m_path);
    LogCapture log;
    // Someone else's transaction makes BEGIN fail.
    ASSERT_TRUE(execOnConnection(m_path, "BEGIN"));
    // Two rounds show that a failed BEGIN is not remembered as done: the second write tries it
    // again, which makes two BEGINs in the trace.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            insertRow(attempt + 1, "x");
            FAIL() << "no exception";
        } catch (const StorageException &e) {
            EXPECT_TRUE(
                e.m_where.startsWith("storage_impl::TransactionAutomator::ensureTransaction:"));
            EXPECT_TRUE(e.m_what.contains("within a transaction")) << e.m_what.toStdString();
        }
        // Must stay false. Otherwise the end of the pass would commit a transaction that the
        // automator did not begin.
        EXPECT_FALSE(automator()->isTransactionOpen());
    }
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 2);
    // Clears the foreign transaction, so the third BEGIN succeeds. Neither "x" row was inserted,
    // as the exception came before the INSERT.
    ASSERT_TRUE(execOnConnection(m_path, "ROLLBACK"));
    insertRow(5, "e");
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 3);
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(committedNames(), (QStringList {"e"}));
}

TEST_F(TransactionAutomatorTest, FailedCommitRollsBackAndTellsListeners)
{
    LogCapture log;
    insertRow(1, "a");
    const qint64 handedOut = m_counter->nextEntityId(storage_impl::EntityType::Room);
    // Checked only at COMMIT, so that the commit itself fails.
    ASSERT_TRUE(execOnConnection(m_path, "PRAGMA defer_foreign_keys = ON"));
    // Refers to a missing row 42, which the deferred check notices at the COMMIT.
    insertChild(1, 42);
    try {
        automator()->commitTransaction();
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_where.startsWith("storage_impl::TransactionAutomator::commitTransaction:"));
        EXPECT_TRUE(e.m_what.contains("FOREIGN KEY constraint failed"));
        // The error is logged as critical as well as thrown, with the same text.
        EXPECT_TRUE(log.messages(QtCriticalMsg).contains(e.m_what));
    }
    EXPECT_FALSE(isInTransaction(m_path)) << "the failed transaction is not left open";
    EXPECT_FALSE(automator()->isTransactionOpen());
    EXPECT_EQ(m_discarded, 1);
    EXPECT_TRUE(committedNames().isEmpty());
    EXPECT_EQ(m_counter->nextEntityId(storage_impl::EntityType::Room), handedOut + 1)
        << "an id handed out before the rollback is not handed out again";

    // The automator is usable right after the failure: this write starts a new pass, and "b" is
    // committed without the lost "a".
    insertRow(2, "b");
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(committedNames(), (QStringList {"b"}));
}

// SQLite itself takes the whole transaction back when a statement hits an
// ON CONFLICT ROLLBACK column; the storage learns of it only at its next
// write, which must not go on outside any transaction.
TEST_F(TransactionAutomatorTest, DatabaseRollingThePassBackStartsAFreshTransaction)
{
    // R is created before the first pass and has to outlive the rollbacks below. It leaves no
    // transaction open, or the rounds would not count two BEGINs.
    m_needs->execSqlQuery("CREATE TABLE R (ID INTEGER PRIMARY KEY, NAME TEXT UNIQUE ON CONFLICT "
                          "ROLLBACK)");
    // Writes through a prepared query of the storage and turns a failure into a StorageException,
    // so the conflict surfaces the way it would in a DAO.
    const auto insertIntoR = [this](qint64 id, const QString &name) {
        QSqlQuery *query = m_needs->preparedQuery("INSERT INTO R (ID, NAME) VALUES (?, ?)");
        query->bindValue(0, id);
        query->bindValue(1, name);
        query->exec();
        storage_impl::throwIfQueryFailed(*query, "test::insertIntoR");
    };
    // Says where the rollback strikes: outside any scope, in a scope that then writes again, or in
    // a scope that is discarded before another one writes.
    enum class Where { BetweenDispatches, InADispatchThatGoesOn, AfterADiscardedDispatch };
    const struct
    {
        const char *name;
        Where where;
    } cases[] = {
        {"between dispatches", Where::BetweenDispatches},
        {"in a dispatch that goes on", Where::InADispatchThatGoesOn},
        {"after a discarded dispatch", Where::AfterADiscardedDispatch},
    };
    LogCapture log;
    QStringList expectedNames;
    // Runs on through the cases, so that the keys stay distinct in both tables.
    qint64 id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_discarded = 0;
        SqlTrace trace(m_path);
        const QString later = QStringLiteral("later %1").arg(++id);
        // Loses a pass. In the first case "later 1" has taken id 1, so this inserts "lost 2", then
        // "twice" into R as 3 and again as 4. The second "twice" hits the conflict and SQLite
        // drops the whole transaction, "lost 2" included. The later write is left to the caller.
        const auto failAndWriteAgain = [&]() {
            ++id;
            insertRow(id, QStringLiteral("lost %1").arg(id));
            insertIntoR(++id, "twice");
            EXPECT_THROW(insertIntoR(++id, "twice"), StorageException);
            EXPECT_FALSE(isInTransaction(m_path)) << "SQLite ended the transaction";
        };
        if (c.where == Where::BetweenDispatches) {
            failAndWriteAgain();
            insertRow(++id, later);
        } else if (c.where == Where::InADispatchThatGoesOn) {
            StorageEventDispatchScope scope;
            failAndWriteAgain();
            insertRow(++id, later);
        } else {
            {
                // The rollback has already removed this scope's savepoint when discardWrites() is
                // called, and the discard must cope with that without reporting the loss a second
                // time.
                StorageEventDispatchScope scope;
                failAndWriteAgain();
                scope.discardWrites();
            }
            StorageEventDispatchScope scope;
            insertRow(++id, later);
        }
        EXPECT_TRUE(isInTransaction(m_path)) << "the later write opened a new transaction";
        EXPECT_EQ(committedNames(), expectedNames) << "and it stays unseen until the pass ends";
        EXPECT_EQ(m_discarded, 1);
        ASSERT_TRUE(finishPass(m_path));
        expectedNames.append(later);
        EXPECT_EQ(committedNames(), expectedNames);
        // The first "twice" was part of the lost transaction, so R is empty again.
        EXPECT_EQ(DirectConnection(m_path).column("SELECT count(*) FROM R"), QStringList {"0"});
        EXPECT_EQ(m_discarded, 1) << "the loss is reported once";
        // One BEGIN for the lost writes and one for the later write; only the second transaction
        // reaches its COMMIT.
        EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 2);
        EXPECT_EQ(trace.count("COMMIT"), 1);
    }
}

// Ids come from memory within a pass: each type's row is read and written
// at the pass's first id of the type, and written once more, inside the
// transaction, right before its COMMIT when more ids followed.
TEST_F(TransactionAutomatorTest, CounterRowsAreWrittenAtTheFirstIdAndBeforeTheCommit)
{
    const QString select
        = QStringLiteral("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = :0");
    const QString insert = QStringLiteral("INSERT INTO ID_COUNTER VALUES (:0, :1)");
    const QString update
        = QStringLiteral("UPDATE ID_COUNTER SET NEXT_ENTITY_ID = :0 WHERE ENTITY_TYPE = :1");
    // duringPass and atCommit hold the expected statements on ID_COUNTER in order, and rows the
    // table afterwards as "type|next id".
    struct Case
    {
        const char *name;
        int userIds;
        int roomIds;
        QStringList duringPass;
        QStringList atCommit;
        QStringList rows;
    };
    // In the first pass the users get 1, 2 and 3: the first id stores 2, the others come from
    // memory, and the UPDATE before the COMMIT stores 4. The single room id needs no such UPDATE,
    // as its row already says 2. The second pass hands out users 4 and 5 and rooms 2 to 6, so both
    // rows are written again, as 6 and 7.
    const Case cases[] = {
        {"first pass, no rows yet",
         3,
         1,
         {select, insert, select, insert},
         {update},
         {"1|4", "2|2"}},
        {"second pass, rows in place",
         2,
         5,
         {select, update, select, update},
         {update, update},
         {"1|6", "2|7"}},
    };
    const auto counterStatements = [](const SqlTrace &trace) {
        return trace.statements().filter(QStringLiteral("ID_COUNTER"));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SqlTrace trace(m_path);
        // Puts an ordinary write into the pass, which opens the transaction before the first id.
        // userIds merely serves as a row id that differs between the cases.
        insertRow(c.userIds, c.name);
        for (int i = 0; i < c.userIds; ++i)
            m_needs->nextEntityId(storage_impl::EntityType::User);
        for (int i = 0; i < c.roomIds; ++i)
            m_needs->nextEntityId(storage_impl::EntityType::Room);
        EXPECT_EQ(counterStatements(trace), c.duringPass);
        ASSERT_TRUE(finishPass(m_path));
        EXPECT_EQ(counterStatements(trace), c.duringPass + c.atCommit);
        ASSERT_FALSE(trace.statements().isEmpty());
        // With COMMIT as the last statement, the counter updates lie inside the transaction and
        // are stored together with the rows that use the ids.
        EXPECT_EQ(trace.statements().constLast(), QStringLiteral("COMMIT"));
        EXPECT_EQ(DirectConnection(m_path).rows(
                      "SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER ORDER BY ENTITY_TYPE"),
                  c.rows);
    }
}

// Rows whose ids the table does not count must not be committed: after a
// restart the ids would be handed out again.
TEST_F(TransactionAutomatorTest, ACounterWriteThatFailsAtCommitRollsThePassBack)
{
    LogCapture log;
    // The pass's first id writes its row; only the write of the second one,
    // made before the COMMIT, is refused.
    ASSERT_TRUE(execOnConnection(m_path,
                                 "CREATE TRIGGER REFUSE_COUNTER BEFORE UPDATE ON ID_COUNTER WHEN "
                                 "NEW.NEXT_ENTITY_ID > 2 BEGIN SELECT RAISE(ABORT, 'counter "
                                 "refused'); END"));
    insertRow(1, "a");
    // Inserts the counter row with 2, which the trigger lets through. The second id is taken from
    // memory; the UPDATE to 3 comes only with the commit and is refused.
    EXPECT_EQ(m_needs->nextEntityId(storage_impl::EntityType::Room), 1);
    const qint64 handedOut = m_needs->nextEntityId(storage_impl::EntityType::Room);
    EXPECT_THROW(automator()->commitTransaction(), StorageException);
    EXPECT_FALSE(isInTransaction(m_path));
    EXPECT_FALSE(automator()->isTransactionOpen());
    EXPECT_EQ(m_discarded, 1);
    EXPECT_TRUE(committedNames().isEmpty());
    EXPECT_TRUE(log.contains("counter refused")) << log.messages().join('\n').toStdString();

    // The next id changes the counter row to 4, which the trigger would refuse as well.
    ASSERT_TRUE(execOnConnection(m_path, "DROP TRIGGER REFUSE_COUNTER"));
    EXPECT_EQ(m_needs->nextEntityId(storage_impl::EntityType::Room), handedOut + 1);
    insertRow(2, "b");
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(committedNames(), (QStringList {"b"}));
    EXPECT_EQ(DirectConnection(m_path).rows("SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER"),
              (QStringList {"2|4"}));
}

// An id handed out in a pass that is rolled back may already be known to
// clients; it stays used up, after a restart too.
TEST_F(TransactionAutomatorTest, IdOfARolledBackPassIsNotHandedOutAgainAfterARestart)
{
    LogCapture log;
    const qint64 handedOut = handOutIdInAFailedPass();
    EXPECT_EQ(handedOut, 1);
    // Acts out a restart. The objects that work on the database go before it is closed, and the
    // new counter has no memory of earlier ids, so it can know of id 1 only from the table.
    m_needs.reset();
    m_counter.reset();
    m_database.close();
    ASSERT_TRUE(m_database.open());
    m_counter = std::make_unique<storage_impl::EntityIdCounterDaoImpl>(&m_database);
    EXPECT_EQ(m_counter->nextEntityId(storage_impl::EntityType::Room), handedOut + 1);
}

TEST_F(TransactionAutomatorTest, IdOfARolledBackPassIsNotHandedOutAgainWhenRestoringFails)
{
    LogCapture log;
    // With the counter's row in place the pass changes it by UPDATE, and
    // only writing it back after the rollback inserts.
    EXPECT_EQ(m_counter->nextEntityId(storage_impl::EntityType::Room), 1);
    // The row now says 2. The failed pass hands out 2 and updates the row to 3, the rollback
    // brings back 2, and the trigger refuses the insert that should restore 3.
    ASSERT_TRUE(execOnConnection(m_path,
                                 "CREATE TRIGGER REFUSE_COUNTER BEFORE INSERT ON ID_COUNTER "
                                 "BEGIN SELECT RAISE(ABORT, 'counter refused'); END"));
    const qint64 handedOut = handOutIdInAFailedPass();
    EXPECT_EQ(handedOut, 2);
    EXPECT_TRUE(log.contains("counter refused")) << log.messages().join('\n').toStdString();
    EXPECT_EQ(DirectConnection(m_path).column("SELECT NEXT_ENTITY_ID FROM ID_COUNTER"),
              QStringList {"2"})
        << "the table fell behind";
    // The count in memory is ahead of the table and decides: the next id is 3, although the table
    // would give 2 again.
    EXPECT_EQ(m_counter->nextEntityId(storage_impl::EntityType::Room), handedOut + 1);
}

TEST_F(TransactionAutomatorTest, FailedDispatchUndoesOnlyItsOwnWrites)
{
    SqlTrace trace(m_path);
    {
        StorageEventDispatchScope scope;
        insertRow(1, "first");
    }
    {
        StorageEventDispatchScope scope;
        insertRow(2, "second");
        const qint64 handedOut = m_counter->nextEntityId(storage_impl::EntityType::User);
        try {
            // The name "first" is taken by the dispatch before. The handler gives up its whole
            // dispatch, so "second" is undone too, while "first" stays in the open transaction.
            insertRow(3, "first");
            FAIL() << "no exception";
        } catch (const StorageException &) {
            scope.discardWrites();
        }
        // Undoing a dispatch does not turn the counter back, even for an id taken inside it.
        EXPECT_EQ(m_counter->nextEntityId(storage_impl::EntityType::User), handedOut + 1);
    }
    {
        StorageEventDispatchScope outer;
        insertRow(4, "outer");
        {
            StorageEventDispatchScope inner;
            insertRow(5, "inner");
            // Takes back "inner" alone; what the outer scope wrote before and after it is kept.
            inner.discardWrites();
        }
        insertRow(6, "outer again");
    }
    // One loss for the second dispatch and one for the inner scope. They are parts of a single
    // transaction, as the one BEGIN below shows.
    EXPECT_EQ(m_discarded, 2);
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_EQ(committedNames(), (QStringList {"first", "outer", "outer again"}));
    EXPECT_EQ(trace.count("BEGIN TRANSACTION"), 1);
    EXPECT_EQ(trace.count("COMMIT"), 1);
}

// A handler that runs a nested event loop lets the commit timer fire in the
// middle of its dispatch: what was committed then stays, and the dispatch
// goes on in a new transaction.
TEST_F(TransactionAutomatorTest, CommitInsideANestedLoopEndsTheSavepoints)
{
    LogCapture log;
    // Without a discard both writes survive. With one, "before 10" is already committed and stays,
    // and only "after 10" is undone.
    for (bool discard : {false, true}) {
        SCOPED_TRACE(discard);
        const qint64 base = discard ? 10 : 0;
        {
            StorageEventDispatchScope scope;
            insertRow(base + 1, QStringLiteral("before %1").arg(base));
            // Commits while the scope is still alive, as a nested event loop would. The COMMIT
            // ends the scope's savepoint as well, so the next write needs a new transaction.
            ASSERT_TRUE(finishPass(m_path));
            insertRow(base + 2, QStringLiteral("after %1").arg(base));
            if (discard)
                scope.discardWrites();
        }
        ASSERT_TRUE(finishPass(m_path));
    }
    EXPECT_EQ(committedNames(), (QStringList {"before 0", "after 0", "before 10"}));
    // Releasing or rolling back to a savepoint that is already gone would be an SQLite error; none
    // may show up here.
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
}

TEST_F(TransactionAutomatorTest, DispatchWithoutWritesTakesNoSavepoint)
{
    SqlTrace trace(m_path);
    {
        // The scope only reads. Its discard has nothing to undo, so no savepoint is set and no
        // loss is counted.
        StorageEventDispatchScope scope;
        names();
        scope.discardWrites();
    }
    EXPECT_TRUE(trace.statements().filter("SAVEPOINT").isEmpty());
    EXPECT_EQ(m_discarded, 0);
}

TEST_F(TransactionAutomatorTest, FullDiskFailsTheWriteAndKeepsTheDatabase)
{
    LogCapture log;
    insertRow(1, "small");
    ASSERT_TRUE(finishPass(m_path));
    QSqlQuery pages(m_database);
    ASSERT_TRUE(pages.exec("PRAGMA page_count") && pages.next());
    const int pageCount = pages.value(0).toInt();
    // Ends the query, so that no statement is still reading while the limit is set.
    pages.finish();
    // Leaves room for one more page. A short row fits, but 100000 characters need more than one
    // page even at SQLite's largest page size of 65536 bytes.
    ASSERT_TRUE(
        execOnConnection(m_path, QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount + 1)));

    insertRow(2, "fits");
    try {
        insertRow(3, QString(100000, QLatin1Char('x')));
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_what.contains("full")) << e.m_what.toStdString();
    }
    // SQLite may take the whole transaction back with the failed statement;
    // then the pass must be reported lost, never half-committed in silence.
    ASSERT_TRUE(finishPass(m_path));
    // Both outcomes are valid, but they must agree with the report: either "fits" was committed
    // and nothing was lost, or it is gone and one loss was counted.
    const QStringList committed = committedNames();
    if (committed.contains("fits")) {
        EXPECT_EQ(committed, (QStringList {"small", "fits"}));
        EXPECT_EQ(m_discarded, 0);
    } else {
        EXPECT_EQ(committed, (QStringList {"small"}));
        EXPECT_EQ(m_discarded, 1);
    }
    insertRow(4, "later");
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_TRUE(committedNames().contains("later"));
    DirectConnection db(m_path);
    EXPECT_EQ(db.column("PRAGMA integrity_check"), (QStringList {"ok"}));
}

TEST_F(TransactionAutomatorTest, ReadOnlyFileFailsEveryWrite)
{
    // File permissions are checked when the file is opened, so the database has to be closed and
    // opened again. The objects using it are released first.
    m_needs.reset();
    m_counter.reset();
    m_database.close();
    ASSERT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(m_database.open());
    if (geteuid() == 0) { // File modes do not stop root.
        ASSERT_TRUE(execOnConnection(m_path, "PRAGMA query_only = ON"));
    }
    // The counter comes first, because DaoImplNeeds takes a pointer to it.
    m_counter = std::make_unique<storage_impl::EntityIdCounterDaoImpl>(&m_database);
    m_needs = std::make_unique<storage_impl::DaoImplNeeds>(&m_database, m_counter.get());

    LogCapture log;
    EXPECT_TRUE(names().isEmpty());
    try {
        insertRow(1, "a");
        FAIL() << "no exception";
    } catch (const StorageException &e) {
        EXPECT_TRUE(e.m_what.contains("readonly")) << e.m_what.toStdString();
    }
    // Handing out an id fails too, since the first id of a type writes its counter row.
    EXPECT_THROW(m_counter->nextEntityId(storage_impl::EntityType::User), StorageException);
    ASSERT_TRUE(finishPass(m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// What a pass sends waits on the process's gate from the pass's first
// write until its transaction ends: released as committed after a COMMIT,
// as discarded after a rollback; a failed dispatch alone keeps it holding.
TEST_F(TransactionAutomatorTest, CommitGateHoldsFromTheFirstWriteUntilTheTransactionEnds)
{
    CommitGate *gate = CommitGate::instance();
    QList<bool> releases;
    // Declared after releases and so destroyed before it, which cuts the connection while the list
    // that the lambda writes to still exists.
    QObject context;
    QObject::connect(gate, &CommitGate::released, &context,
                     [&releases](bool discarded) { releases.append(discarded); });
    LogCapture log;

    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(gate->isHolding()) << "a read holds nothing";
    insertRow(1, "a");
    EXPECT_TRUE(gate->isHolding());
    {
        StorageEventDispatchScope scope;
        insertRow(2, "b");
        // Undoes "b" only. Row "a" still waits for the COMMIT, so the gate must neither open nor
        // signal anything.
        scope.discardWrites();
    }
    EXPECT_TRUE(gate->isHolding()) << "the pass's other writes still wait for the COMMIT";
    EXPECT_TRUE(releases.isEmpty());
    ASSERT_TRUE(finishPass(m_path));
    EXPECT_FALSE(gate->isHolding());
    // A single signal for the whole pass, with false for committed; the discarded dispatch adds
    // none of its own.
    EXPECT_EQ(releases, QList<bool> {false});
    EXPECT_EQ(committedNames(), QStringList {"a"});

    releases.clear();
    insertRow(3, "c");
    ASSERT_TRUE(execOnConnection(m_path, "PRAGMA defer_foreign_keys = ON"));
    // Row 42 is missing, so the COMMIT fails and the gate opens with true, for discarded.
    insertChild(3, 42);
    EXPECT_THROW(automator()->commitTransaction(), StorageException);
    EXPECT_FALSE(gate->isHolding());
    EXPECT_EQ(releases, QList<bool> {true});
}
