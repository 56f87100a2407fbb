/*
 * Helpers that look beneath the storage layer: at the raw SQLite handle of a Qt connection, its
 * transaction state and executed statements, and at the database file through an independent
 * connection or a separate locking process. finishPass runs the event loop until the transaction
 * has ended, which must happen before a DirectConnection can see the writes.
 */
#include "StorageTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace storage_test {

// The driver's variant holds the pointer itself, so its data is read as a pointer to a handle, and
// only once the type name matches. The driver keeps ownership, so callers must not close the
// handle.
sqlite3 *sqliteHandle(const QString &connectionName)
{
    const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool isInTransaction(const QString &connectionName)
{
    sqlite3 *handle = sqliteHandle(connectionName);
    // Autocommit is off from BEGIN until the transaction ends. Without a handle the answer is
    // false, and finishPass then reports success.
    return handle && sqlite3_get_autocommit(handle) == 0;
}

bool finishPass(const QString &connectionName)
{
    QDeadlineTimer deadline(10000);
    QCoreApplication::processEvents();
    while (isInTransaction(connectionName) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !isInTransaction(connectionName);
}

bool execOnConnection(const QString &connectionName, const QString &statement, QString *errorText)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.exec(statement);
    if (errorText)
        *errorText = query.lastError().text();
    return !query.lastError().isValid();
}

SqlTrace::SqlTrace(const QString &connectionName)
    : m_handle(sqliteHandle(connectionName))
{
    // The callback gets this as its context, so the object must stay at its address until the
    // trace ends.
    if (m_handle)
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &SqlTrace::onTrace,
                         this);
}

SqlTrace::~SqlTrace()
{
    if (m_handle)
        sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

int SqlTrace::onTrace(unsigned type, void *context, void *statement, void *sql)
{
    Q_UNUSED(statement);
    SqlTrace *trace = static_cast<SqlTrace *>(context);
    // The text is the statement as prepared, with placeholders in place of bound values.
    if (type == SQLITE_TRACE_STMT)
        trace->m_statements.append(QString::fromUtf8(static_cast<const char *>(sql)));
    // The connection may close before the trace ends.
    if (type == SQLITE_TRACE_CLOSE)
        trace->m_handle = nullptr;
    return 0;
}

DirectConnection::DirectConnection(const QString &path)
{
    sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
}

DirectConnection::~DirectConnection()
{
    sqlite3_close_v2(m_handle);
}

QStringList DirectConnection::column(const QString &sql) const
{
    QStringList values;
    for (const QString &row : rows(sql))
        values.append(row.section(QLatin1Char('|'), 0, 0));
    return values;
}

// A failed prepare gives one row starting with "error: ", so a bad query shows up in the caller's
// comparison. A row of 7 and NULL reads 7|NULL.
QStringList DirectConnection::rows(const QString &sql) const
{
    QStringList result;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr)
        != SQLITE_OK)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_handle))};
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const unsigned char *text = sqlite3_column_text(statement, i);
            columns.append(text ? QString::fromUtf8(reinterpret_cast<const char *>(text))
                                : QStringLiteral("NULL"));
        }
        result.append(columns.join(QLatin1Char('|')));
    }
    sqlite3_finalize(statement);
    return result;
}

namespace {

const char *const pythonPath = "/usr/bin/python3";

// BEGIN alone takes no lock; the SELECT takes the read lock, which lasts until COMMIT. Output is
// flushed at once because start() waits for the first line through a pipe.
const char *const lockHolderScript = R"(
import sqlite3, sys, time
connection = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)
connection.execute("BEGIN")
connection.execute("SELECT count(*) FROM sqlite_master").fetchall()
print("locked", flush=True)
time.sleep(float(sys.argv[2]))
connection.execute("COMMIT")
print("released", flush=True)
)";

} // namespace

bool ReadLockHolder::isAvailable()
{
    return QFile::exists(QString::fromLatin1(pythonPath));
}

bool ReadLockHolder::start(const QString &path, double seconds)
{
    m_process.start(QString::fromLatin1(pythonPath),
                    {QStringLiteral("-c"), QString::fromLatin1(lockHolderScript), path,
                     QString::number(seconds)});
    QDeadlineTimer deadline(30000);
    // The wait ends on a complete line, after 30 seconds, or when the process exits early, for
    // instance on a Python error.
    while (!m_process.canReadLine() && !deadline.hasExpired()
           && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(100);
    return m_process.readLine().trimmed() == "locked";
}

bool ReadLockHolder::waitForRelease(int timeoutMillis)
{
    return m_process.waitForFinished(timeoutMillis) && m_process.exitCode() == 0;
}

} // namespace storage_test
