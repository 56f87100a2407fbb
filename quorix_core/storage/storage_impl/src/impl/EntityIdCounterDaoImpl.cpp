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

namespace {

const char *const nextEntityIdWhere = "storage_impl::EntityIdCounterDaoImpl::nextEntityId";

} // namespace

EntityIdCounterDaoImpl::Counter &EntityIdCounterDaoImpl::readCounter(int type)
{
    Counter &counter = m_counters[type];
    bindValues(m_selectQuery.get(), {type});
    m_selectQuery->exec();
    throwIfQueryFailedQuietly(*m_selectQuery, nextEntityIdWhere);
    const bool hasRow = m_selectQuery->next();
    const qint64 stored = hasRow ? m_selectQuery->value(0).toLongLong() : 0;
    const QSqlError stepError = m_selectQuery->lastError();
    m_selectQuery->finish();
    if (stepError.isValid())
        throw StorageException(whereText(nextEntityIdWhere, SourceLocation::current()),
                               sqlErrorText(stepError));
    counter.nextId = qMax(qMax(stored, counter.nextId), qint64(1));
    counter.hasRow = hasRow;
    counter.isRead = true;
    return counter;
}

void EntityIdCounterDaoImpl::writeCounter(int type, Counter &counter)
{
    if (counter.hasRow) {
        bindValues(m_updateQuery.get(), {counter.nextId, type});
        m_updateQuery->exec();
        throwIfQueryFailedQuietly(*m_updateQuery, nextEntityIdWhere);
    } else {
        bindValues(m_insertQuery.get(), {type, counter.nextId});
        m_insertQuery->exec();
        throwIfQueryFailedQuietly(*m_insertQuery, nextEntityIdWhere);
        counter.hasRow = true;
    }
    counter.isPending = false;
}

qint64 EntityIdCounterDaoImpl::nextEntityId(const EntityType &entityType)
{
    const int type = entityType.intValue();
    Counter &counter = readCounter(type);
    // Outside a transaction of the storage's nobody would know when the
    // transaction ends.
    counter.isRead = false;
    const qint64 id = counter.nextId++;
    writeCounter(type, counter);
    return id;
}

qint64 EntityIdCounterDaoImpl::nextEntityIdWrittenBeforeCommit(const EntityType &entityType)
{
    const int type = entityType.intValue();
    const auto found = m_counters.find(type);
    if (found != m_counters.end() && found->isRead) {
        found->isPending = true;
        return found->nextId++;
    }
    Counter &counter = readCounter(type);
    const qint64 id = counter.nextId++;
    // The transaction's first id writes the row at once: that takes the
    // database's write lock where the caller hears of a failure, so that the
    // write before the COMMIT never finds the lock taken by someone else.
    writeCounter(type, counter);
    return id;
}

void EntityIdCounterDaoImpl::writePendingCounters()
{
    for (auto it = m_counters.begin(); it != m_counters.end(); ++it) {
        if (it->isPending) {
            // Left over from a rollback whose write-back failed: whether the
            // row is there is known only from reading it.
            if (!it->isRead)
                readCounter(it.key());
            writeCounter(it.key(), *it);
        }
        // Read again in the next transaction: another connection may write
        // the table in between.
        it->isRead = false;
    }
}

void EntityIdCounterDaoImpl::restoreAfterRollback()
{
    for (auto it = m_counters.begin(); it != m_counters.end(); ++it) {
        it->isRead = false;
        bindValues(m_restoreQuery.get(), {it.key(), it->nextId});
        m_restoreQuery->exec();
        if (m_restoreQuery->lastError().isValid()) {
            // The in-memory counters still keep this process from reusing
            // ids; only a restart could. The next COMMIT tries again.
            logSqlError(m_restoreQuery->lastError());
            for (auto rest = it; rest != m_counters.end(); ++rest) {
                rest->isRead = false;
                rest->isPending = true;
            }
            return;
        }
        it->hasRow = true;
        it->isPending = false;
    }
}

} // namespace storage_impl
