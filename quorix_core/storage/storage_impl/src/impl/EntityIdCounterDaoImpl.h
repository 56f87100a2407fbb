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

    qint64 nextEntityId(const EntityType &entityType);

    // Writes back the counters that a rollback took away from the table, so
    // that ids already handed out are not handed out again.
    void restoreAfterRollback();

private:
    std::unique_ptr<QSqlQuery> prepare(const char *statement);

    QSqlDatabase *m_database;
    std::unique_ptr<QSqlQuery> m_selectQuery;
    std::unique_ptr<QSqlQuery> m_updateQuery;
    std::unique_ptr<QSqlQuery> m_insertQuery;
    std::unique_ptr<QSqlQuery> m_restoreQuery;
    // The next id per type as this process last wrote it; the table may fall
    // behind it after a rollback.
    QHash<int, qint64> m_nextIds;
};

} // namespace storage_impl
