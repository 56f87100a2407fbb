#include "impl/TransactionAutomator.h"

#include "StorageException.h"
#include "impl/SqlErrorText.h"
#include "prime/CommitGate.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <utility>

#include <sqlite3.h>

namespace storage_impl {

namespace {

// How long a statement waits for another connection's lock. Long enough to
// ride out another writer's commit, short enough that a reader holding the
// file for seconds (a backup, a shell) never stalls the event loop: the
// COMMIT is tried again from a later pass instead.
constexpr int busyTimeoutMillis = 100;
// Between two COMMITs that found the database locked, so that a lock held
// for long costs a few attempts a second rather than a spinning loop.
constexpr int busyRetryMillis = 100;
// Nothing can retry after the COMMIT at shutdown.
constexpr int shutdownBusyTimeoutMillis = 5000;

bool isBusy(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED);
}

} // namespace

thread_local int TransactionAutomator::s_dispatchDepth = 0;
thread_local QList<TransactionAutomator *> TransactionAutomator::s_automators;

TransactionAutomator::TransactionAutomator(QSqlDatabase *database)
    : QObject(nullptr)
    , m_database(database)
    , m_commitTimer(new QTimer(this))
{
    const QVariant handle = m_database->driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (m_connection)
        sqlite3_busy_timeout(m_connection, busyTimeoutMillis);
    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(0);
    connect(m_commitTimer, &QTimer::timeout, this, &TransactionAutomator::commitTransaction);
    if (CommitGate::instance()->thread() == thread())
        connect(CommitGate::instance(), &CommitGate::commitRequested, this,
                &TransactionAutomator::commitOnRequest);
    s_automators.append(this);
}

TransactionAutomator::~TransactionAutomator()
{
    s_automators.removeOne(this);
    // Whoever listens may already be half destroyed.
    blockSignals(true);
    if (m_commitTimer->isActive())
        commitAtShutdown();
    if (m_isGateHeld)
        releaseGate(true);
}

void TransactionAutomator::commitAtShutdown()
{
    if (m_connection)
        sqlite3_busy_timeout(m_connection, shutdownBusyTimeoutMillis);
    try {
        commitTransaction();
    } catch (const StorageException &) {
        // Already logged; a destructor cannot report further.
    }
    if (m_commitTimer->isActive()) {
        m_commitTimer->stop();
        qCritical() << "The database stayed locked by another connection; the writes not "
                       "committed yet are lost.";
    }
    if (m_connection)
        sqlite3_busy_timeout(m_connection, busyTimeoutMillis);
}

void TransactionAutomator::ensureTransaction()
{
    if (m_commitTimer->isActive() && !isDatabaseInTransaction()) {
        // SQLite ended the transaction on its own after an I/O or full-disk
        // error: the pass's earlier writes are gone, and later writes must
        // not go on committing one by one.
        commitTransaction();
    }
    if (!m_commitTimer->isActive()) {
        QSqlQuery query(*m_database);
        query.exec(QStringLiteral("BEGIN TRANSACTION"));
        throwIfQueryFailed(query, "storage_impl::TransactionAutomator::ensureTransaction");
        // Armed only once the transaction is open, so that the next write
        // tries again instead of running outside any transaction.
        m_commitTimer->start();
        if (!m_isGateHeld) {
            m_isGateHeld = true;
            CommitGate::instance()->beginWrites();
        }
    }
    ensureSavepoint();
}

void TransactionAutomator::setBeforeCommit(std::function<void()> beforeCommit)
{
    m_beforeCommit = std::move(beforeCommit);
}

void TransactionAutomator::commitTransaction()
{
    m_commitTimer->stop();
    m_commitTimer->setInterval(0);
    const int busyAttempts = std::exchange(m_busyCommitAttempts, 0);
    if (!isDatabaseInTransaction()) {
        // A failed statement made SQLite roll the whole transaction back; the
        // statement has thrown already, but the writes before it are gone too.
        qCritical() << "The transaction was rolled back by the database; the writes of this pass "
                       "are lost.";
        m_savepointDepths.clear();
        emit writesDiscarded();
        releaseGate(true);
        return;
    }
    if (m_beforeCommit) {
        try {
            m_beforeCommit();
        } catch (const StorageException &e) {
            qCritical().noquote() << e.toString();
            rollBackTransaction();
            throw;
        }
    }
    QSqlQuery query(*m_database);
    query.exec(QStringLiteral("COMMIT"));
    const QSqlError error = query.lastError();
    if (error.isValid() && isBusy(error) && isDatabaseInTransaction()) {
        m_busyCommitAttempts = busyAttempts;
        keepForRetry(error);
        return;
    }
    if (error.isValid()) {
        logSqlError(error);
        // A transaction left open would make every later BEGIN fail, and
        // nothing about it gets better by waiting.
        rollBackTransaction();
        throw StorageException(whereText("storage_impl::TransactionAutomator::commitTransaction",
                                         SourceLocation::current()),
                               sqlErrorText(error));
    }
    if (busyAttempts > 0)
        qInfo().noquote() << QStringLiteral("COMMIT went through; %1 attempts before it found the "
                                            "database locked.")
                                 .arg(busyAttempts);
    // A commit from a nested event loop ends the outer dispatches'
    // savepoints too.
    m_savepointDepths.clear();
    releaseGate(false);
}

void TransactionAutomator::releaseGate(bool discarded)
{
    if (!m_isGateHeld)
        return;
    m_isGateHeld = false;
    if (discarded)
        CommitGate::instance()->endWritesDiscarded();
    else
        CommitGate::instance()->endWritesCommitted();
}

void TransactionAutomator::commitOnRequest()
{
    // A COMMIT waiting for another process's lock keeps its own pace.
    if (!m_isGateHeld || m_busyCommitAttempts > 0)
        return;
    try {
        commitTransaction();
    } catch (const StorageException &e) {
        // The caller cannot be told: it only said its work was done. The
        // writes are rolled back and listeners told already.
        qCritical().noquote() << e.toString();
    }
}

void TransactionAutomator::keepForRetry(const QSqlError &error)
{
    // SQLite keeps the transaction open after a COMMIT that could not get
    // the lock: nothing is lost, and later passes write into it.
    if (m_busyCommitAttempts == 0)
        qWarning().noquote() << "The database is locked by another connection; the transaction "
                                "stays open and its COMMIT is tried again later:"
                             << sqlErrorText(error);
    ++m_busyCommitAttempts;
    m_commitTimer->start(busyRetryMillis);
}

bool TransactionAutomator::isTransactionOpen() const
{
    return m_commitTimer->isActive();
}

void TransactionAutomator::beginDispatch()
{
    ++s_dispatchDepth;
}

void TransactionAutomator::endDispatch(bool discardWrites)
{
    const QList<TransactionAutomator *> automators = s_automators;
    for (TransactionAutomator *automator : automators)
        automator->onDispatchEnded(s_dispatchDepth, discardWrites);
    --s_dispatchDepth;
}

void TransactionAutomator::ensureSavepoint()
{
    if (s_dispatchDepth == 0)
        return;
    if (!m_savepointDepths.isEmpty() && m_savepointDepths.last() == s_dispatchDepth)
        return;
    QSqlQuery query(*m_database);
    query.exec(QStringLiteral("SAVEPOINT DISPATCH"));
    throwIfQueryFailed(query, "storage_impl::TransactionAutomator::ensureSavepoint");
    m_savepointDepths.append(s_dispatchDepth);
}

void TransactionAutomator::onDispatchEnded(int depth, bool discardWrites)
{
    if (m_savepointDepths.isEmpty() || m_savepointDepths.last() != depth)
        return;
    m_savepointDepths.removeLast();
    if (discardWrites && !execStatement("ROLLBACK TO SAVEPOINT DISPATCH")) {
        rollBackTransaction();
        return;
    }
    if (!execStatement("RELEASE SAVEPOINT DISPATCH")) {
        rollBackTransaction();
        return;
    }
    if (discardWrites)
        emit writesDiscarded();
}

void TransactionAutomator::rollBackTransaction()
{
    m_commitTimer->stop();
    m_commitTimer->setInterval(0);
    m_busyCommitAttempts = 0;
    m_savepointDepths.clear();
    if (isDatabaseInTransaction())
        execStatement("ROLLBACK");
    emit writesDiscarded();
    releaseGate(true);
}

bool TransactionAutomator::isDatabaseInTransaction() const
{
    // Without SQLite's handle, assume the transaction is still there: a
    // failing COMMIT or ROLLBACK then reports what is wrong.
    if (!m_connection)
        return true;
    return sqlite3_get_autocommit(m_connection) == 0;
}

bool TransactionAutomator::execStatement(const char *statement)
{
    QSqlQuery query(*m_database);
    query.exec(QString::fromLatin1(statement));
    const QSqlError error = query.lastError();
    if (!error.isValid())
        return true;
    logSqlError(error);
    return false;
}

} // namespace storage_impl
