#include "impl/EntityIdCounterDaoImpl.h"

#include "StorageException.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

EntityIdCounterDaoImpl::EntityIdCounterDaoImpl(QSqlDatabase *database)
    : m_database(database)
{
    QSqlQuery create(*m_database);
    create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER "
                               "PRIMARY KEY, NEXT_ENTITY_ID INTEGER)"));
    throwIfQueryFailedQuietly(create,
                              "storage_impl::EntityIdCounterDaoImpl::EntityIdCounterDaoImpl");
    m_selectQuery = prepare("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = ?");
    m_updateQuery = prepare("UPDATE ID_COUNTER SET NEXT_ENTITY_ID = ? WHERE ENTITY_TYPE = ?");
    m_insertQuery = prepare("INSERT INTO ID_COUNTER VALUES (?, ?)");
    m_restoreQuery = prepare("INSERT OR REPLACE INTO ID_COUNTER VALUES (?, ?)");
}

EntityIdCounterDaoImpl::~EntityIdCounterDaoImpl() = default;

std::unique_ptr<QSqlQuery> EntityIdCounterDaoImpl::prepare(const char *statement)
{
    auto query = std::make_unique<QSqlQuery>(*m_database);
    query->setForwardOnly(true);
    query->prepare(QString::fromLatin1(statement));
    throwIfQueryFailedQuietly(*query,
                              "storage_impl::EntityIdCounterDaoImpl::EntityIdCounterDaoImpl");
    return query;
}

qint64 EntityIdCounterDaoImpl::nextEntityId(const EntityType &entityType)
{
    static const char *const where = "storage_impl::EntityIdCounterDaoImpl::nextEntityId";
    const int type = entityType.intValue();
    bindValues(m_selectQuery.get(), {type});
    m_selectQuery->exec();
    throwIfQueryFailedQuietly(*m_selectQuery, where);
    const bool hasRow = m_selectQuery->next();
    qint64 stored = hasRow ? m_selectQuery->value(0).toLongLong() : 0;
    const QSqlError stepError = m_selectQuery->lastError();
    m_selectQuery->finish();
    if (stepError.isValid())
        throw StorageException(whereText(where, SourceLocation::current()),
                               sqlErrorText(stepError));

    const qint64 current = qMax(qMax(stored, m_nextIds.value(type, 1)), qint64(1));
    if (hasRow) {
        bindValues(m_updateQuery.get(), {current + 1, type});
        m_updateQuery->exec();
        throwIfQueryFailedQuietly(*m_updateQuery, where);
    } else {
        bindValues(m_insertQuery.get(), {type, current + 1});
        m_insertQuery->exec();
        throwIfQueryFailedQuietly(*m_insertQuery, where);
    }
    m_nextIds.insert(type, current + 1);
    return current;
}

void EntityIdCounterDaoImpl::restoreAfterRollback()
{
    for (auto it = m_nextIds.cbegin(); it != m_nextIds.cend(); ++it) {
        bindValues(m_restoreQuery.get(), {it.key(), it.value()});
        m_restoreQuery->exec();
        if (m_restoreQuery->lastError().isValid()) {
            // The in-memory counters still keep this process from reusing
            // ids; only a restart could.
            logSqlError(m_restoreQuery->lastError());
            return;
        }
    }
}

} // namespace storage_impl
