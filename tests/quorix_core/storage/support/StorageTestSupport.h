#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct sqlite3;
class QTemporaryDir;

namespace storage_test {

// The SQLite connection under the Qt connection of that name.
sqlite3 *sqliteHandle(const QString &connectionName);

// Whether the connection is inside a transaction right now.
bool isInTransaction(const QString &connectionName);

// Lets the event loop run until the pass's commit timer has fired; false
// when the transaction is still open after a generous limit.
bool finishPass(const QString &connectionName);

// Runs a statement on the storage's connection outside the storage.
bool execOnConnection(const QString &connectionName, const QString &statement,
                      QString *errorText = nullptr);

// Every statement SQLite starts on a connection while the trace lives.
class SqlTrace
{
public:
    explicit SqlTrace(const QString &connectionName);
    ~SqlTrace();
    SqlTrace(const SqlTrace &) = delete;
    SqlTrace &operator=(const SqlTrace &) = delete;

    const QStringList &statements() const { return m_statements; }
    int count(const QString &statement) const { return int(m_statements.count(statement)); }
    void clear() { m_statements.clear(); }

private:
    static int onTrace(unsigned type, void *context, void *statement, void *sql);

    sqlite3 *m_handle;
    QStringList m_statements;
};

// Opens a database file with SQLite's own interface, for checks from outside
// the storage; closes it when destroyed.
class DirectConnection
{
public:
    explicit DirectConnection(const QString &path);
    ~DirectConnection();
    DirectConnection(const DirectConnection &) = delete;
    DirectConnection &operator=(const DirectConnection &) = delete;

    sqlite3 *handle() const { return m_handle; }
    // The first column of every row, as text.
    QStringList column(const QString &sql) const;
    // Every row as its columns joined by "|".
    QStringList rows(const QString &sql) const;

private:
    sqlite3 *m_handle = nullptr;
};

// Another process that holds a read transaction on a database file for some
// seconds, as a backup or a shell reading from the file would: the file
// stays readable, but no COMMIT gets through until it ends.
class ReadLockHolder
{
public:
    static bool isAvailable();

    // Returns once the lock is held; false when the process could not take
    // it.
    bool start(const QString &path, double seconds);
    bool waitForRelease(int timeoutMillis = 60000);
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace storage_test
