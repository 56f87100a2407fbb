#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QSqlDatabase;
class QSqlError;
class QTimer;
struct sqlite3;

namespace storage_impl {

// Groups the writes of one event-loop pass into one transaction, committed by
// a 0 ms single-shot timer once control is back in the event loop. Inside an
// event dispatch (see StorageEventDispatchScope) the first write also takes a
// savepoint, so that a dispatch that fails half-way leaves nothing behind.
// While another process holds a lock on the file, the transaction stays open
// and later passes add to it until a COMMIT gets through. From the BEGIN to
// the end of the transaction the process's CommitGate holds, so that nothing
// announcing these writes leaves before they are stored.
class TransactionAutomator : public QObject
{
    Q_OBJECT
public:
    explicit TransactionAutomator(QSqlDatabase *database);
    ~TransactionAutomator() override;

    void ensureTransaction();
    void commitTransaction();

    // Runs inside the transaction right before each COMMIT, to store what
    // must be committed with the pass's rows. When it throws a
    // StorageException the transaction is rolled back instead and the
    // exception passes on, as when the COMMIT itself fails.
    void setBeforeCommit(std::function<void()> beforeCommit);

    // True between the pass's BEGIN and its COMMIT, also while a COMMIT waits
    // for another process's lock to go.
    bool isTransactionOpen() const;

    // Called around the delivery of every event on the storage's thread.
    static void beginDispatch();
    static void endDispatch(bool discardWrites);

signals:
    // The pass's transaction, or part of it, was rolled back.
    void writesDiscarded();

private:
    // The CommitGate's senders are done for now: commit without waiting
    // for the timer.
    void commitOnRequest();
    void keepForRetry(const QSqlError &error);
    void commitAtShutdown();
    void ensureSavepoint();
    void onDispatchEnded(int depth, bool discardWrites);
    void rollBackTransaction();
    // Ends this transaction's hold on the CommitGate, once.
    void releaseGate(bool discarded);
    bool isDatabaseInTransaction() const;
    bool execStatement(const char *statement);

    QSqlDatabase *m_database;
    std::function<void()> m_beforeCommit;
    QTimer *m_commitTimer;
    // SQLite's own connection under the driver, to see whether it still
    // holds a transaction; null when the driver is not SQLite's.
    sqlite3 *m_connection = nullptr;
    // Dispatch depths at which a savepoint is open, innermost last.
    QList<int> m_savepointDepths;
    // COMMITs in a row that found the database locked.
    int m_busyCommitAttempts = 0;
    bool m_isGateHeld = false;

    static thread_local int s_dispatchDepth;
    static thread_local QList<TransactionAutomator *> s_automators;
};

} // namespace storage_impl
