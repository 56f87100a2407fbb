/*
 * Gives the DAO classes their shared access to the database: cached prepared statements, automatic
 * transactions, entity ids and schema set-up. Writes and id requests first make sure a transaction
 * is open, and the counters are written just before it commits. When writes are rolled back, the
 * counters are restored as well.
 */
#include "impl/DaoImplNeeds.h"

#include "StorageException.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/SqlErrorText.h"
#include "impl/TransactionAutomator.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstring>

namespace storage_impl {

// Both pointers are kept without ownership and must outlive this object, because its destructor
// can still commit and thereby write counters. The counter DAO may be null, but then nextEntityId
// must not be called.
DaoImplNeeds::DaoImplNeeds(QSqlDatabase *database, EntityIdCounterDaoImpl *entityIdCounterDao)
    : m_database(database)
    , m_entityIdCounterDao(entityIdCounterDao)
    , m_transactionAutomator(std::make_unique<TransactionAutomator>(database))
{
    QObject::connect(m_transactionAutomator.get(), &TransactionAutomator::writesDiscarded,
                     [entityIdCounterDao]() {
                         if (entityIdCounterDao)
                             entityIdCounterDao->restoreAfterRollback();
                     });
    if (entityIdCounterDao) {
        // Lets the new counter values land in the same transaction as the rows that use them.
        m_transactionAutomator->setBeforeCommit(
            [entityIdCounterDao]() { entityIdCounterDao->writePendingCounters(); });
    }
}

DaoImplNeeds::~DaoImplNeeds()
{
    // The pending COMMIT must run while every cached statement still exists.
    m_transactionAutomator.reset();
    m_preparedQueries.clear();
}

QSqlQuery *DaoImplNeeds::preparedQuery(const char *sql)
{
    // Anything not starting with exactly "SELECT " counts as a write: "SELECT COUNT (*) ..." opens
    // no transaction, "DELETE FROM ..." does. The check comes before the cache lookup because a
    // cached write needs an open transaction too.
    if (sql == nullptr || std::strncmp(sql, "SELECT ", 7) != 0)
        m_transactionAutomator->ensureTransaction();

    // The same query object is handed out each time, so a caller must finish with its result
    // before the same statement is requested again. The cache keeps ownership.
    auto found = m_preparedQueries.find(sql);
    if (found != m_preparedQueries.end())
        return found->second.get();

    QSqlQuery *query = new QSqlQuery(*m_database);
    m_preparedQueries.emplace(sql, std::unique_ptr<QSqlQuery>(query));
    query->setForwardOnly(true);
    const QString text = QString::fromUtf8(sql);
    if (query->prepare(text))
        return query;

    const QString message = QStringLiteral("QSqlQuery::prepare() failed; ")
        + sqlErrorText(query->lastError()) + QStringLiteral("; ") + text;
    qCritical().noquote() << message;
    throw StorageException(
        whereText("storage_impl::DaoImplNeeds::preparedQuery", SourceLocation::current()), message);
}

qint64 DaoImplNeeds::nextEntityId(const EntityType &entityType)
{
    m_transactionAutomator->ensureTransaction();
    return m_entityIdCounterDao->nextEntityIdWrittenBeforeCommit(entityType);
}

void DaoImplNeeds::writePendingEntityIds()
{
    if (m_entityIdCounterDao)
        m_entityIdCounterDao->writePendingCounters();
}

// For one-off statements such as CREATE TABLE: nothing is cached and no transaction is opened
// here.
void DaoImplNeeds::execSqlQuery(const QString &statement)
{
    QSqlQuery query(*m_database);
    query.exec(statement);
    throwIfQueryFailed(query, "storage_impl::DaoImplNeeds::execSqlQuery");
}

void DaoImplNeeds::createIndexesIfNotExists(const QString &tableName,
                                            const QList<QString> &columnNames)
{
    for (const QString &columnName : columnNames) {
        // ATTACHMENT and ROOM_ID give IDX_ATTACHMENT_ROOM_ID. Each index covers a single column,
        // and names are put into the SQL unquoted, so they must be plain identifiers.
        const QString indexName
            = QStringLiteral("IDX_") + tableName + QLatin1Char('_') + columnName;
        QSqlQuery query(*m_database);
        query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + indexName
                   + QStringLiteral(" ON ") + tableName + QLatin1Char('(') + columnName
                   + QLatin1Char(')'));
        throwIfQueryFailed(query, "storage_impl::DaoImplNeeds::createIndexesIfNotExists");
    }
}

} // namespace storage_impl
