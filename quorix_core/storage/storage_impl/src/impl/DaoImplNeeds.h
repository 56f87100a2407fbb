#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <unordered_map>

class QSqlDatabase;
class QSqlQuery;

namespace storage_impl {

class EntityIdCounterDaoImpl;
class EntityType;
class TransactionAutomator;

// What every table implementation needs: the connection, the id counter, the
// cache of prepared statements and the per-pass transaction.
class DaoImplNeeds
{
public:
    DaoImplNeeds(QSqlDatabase *database, EntityIdCounterDaoImpl *entityIdCounterDao);
    ~DaoImplNeeds();
    DaoImplNeeds(const DaoImplNeeds &) = delete;
    DaoImplNeeds &operator=(const DaoImplNeeds &) = delete;

    // The prepared query for a string literal of the caller; every text that
    // is not a SELECT opens the pass's transaction first. Keyed by the
    // literal's address, so a text built at run time must never come here.
    QSqlQuery *preparedQuery(const char *sql);

    // The next id of that type, counted inside the pass's transaction (which
    // it opens if need be), so that handing out an id never needs a commit
    // of its own and waits for no lock another process holds. The counter
    // row is written at the transaction's first id and once more right
    // before its COMMIT, not for every id.
    qint64 nextEntityId(const EntityType &entityType);
    // Writes the counter rows now rather than at the COMMIT.
    void writePendingEntityIds();

    void execSqlQuery(const QString &statement);
    void createIndexesIfNotExists(const QString &tableName, const QList<QString> &columnNames);

    TransactionAutomator *transactionAutomator() const { return m_transactionAutomator.get(); }

    QSqlDatabase *m_database;
    EntityIdCounterDaoImpl *m_entityIdCounterDao;

private:
    std::unordered_map<const char *, std::unique_ptr<QSqlQuery>> m_preparedQueries;
    std::unique_ptr<TransactionAutomator> m_transactionAutomator;
};

} // namespace storage_impl
