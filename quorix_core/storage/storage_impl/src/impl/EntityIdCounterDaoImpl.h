#pragma once

#include "impl/EntityType.h"

#include <QHash>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

namespace storage_impl {

// Hands out the ids of new users, rooms, text messages, attachments and local
// data items: 1, 2, 3, ... per type, never the same id twice.
class EntityIdCounterDaoImpl
{
public:
    explicit EntityIdCounterDaoImpl(QSqlDatabase *database);
    ~EntityIdCounterDaoImpl();
    EntityIdCounterDaoImpl(const EntityIdCounterDaoImpl &) = delete;
    EntityIdCounterDaoImpl &operator=(const EntityIdCounterDaoImpl &) = delete;

    // The next id, its counter row read and written at once.
    qint64 nextEntityId(const EntityType &entityType);

    // The next id inside an open transaction that writePendingCounters()
    // ends: the row is read and written at the transaction's first id of the
    // type, and written once more, right before the COMMIT, if more ids
    // followed; so it is stored with the rows that use the ids.
    qint64 nextEntityIdWrittenBeforeCommit(const EntityType &entityType);

    // Writes the counters moved since the transaction began; throws a
    // StorageException, without logging, when a write fails.
    void writePendingCounters();

    // Writes back the counters that a rollback took away from the table, so
    // that ids already handed out are not handed out again.
    void restoreAfterRollback();

private:
    struct Counter
    {
        // The next id as this process knows it; the table may fall behind it
        // after a rollback and until the pending write.
        qint64 nextId = 1;
        // The row has been read inside the open transaction, which nobody
        // else can write to until it ends.
        bool isRead = false;
        bool hasRow = false;
        bool isPending = false;
    };

    std::unique_ptr<QSqlQuery> prepare(const char *statement);
    Counter &readCounter(int type);
    void writeCounter(int type, Counter &counter);

    QSqlDatabase *m_database;
    std::unique_ptr<QSqlQuery> m_selectQuery;
    std::unique_ptr<QSqlQuery> m_updateQuery;
    std::unique_ptr<QSqlQuery> m_insertQuery;
    std::unique_ptr<QSqlQuery> m_restoreQuery;
    QHash<int, Counter> m_counters;
};

} // namespace storage_impl
