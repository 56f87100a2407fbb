/*
 * Keeps typed binary items in LOCAL_DATA_ITEM and ties items of type StorageCache, the snapshot,
 * to the state of the guarded tables. Writing a snapshot row also puts triggers on those tables,
 * so that a later row change there deletes the snapshot inside the database itself. Inserts and
 * updates branch on the type: plain items are written directly, snapshots through a savepoint that
 * covers both the row and the triggers. Deleting by the snapshot type drops the triggers as well.
 * Row statements come from the prepared query cache, while trigger statements are built as text
 * and run through execSqlQuery().
 */
#include "impl/LocalDataItemDaoImpl.h"

#include "LocalDataItem.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

namespace {

// Each entry serves both as an SQL keyword in the trigger statement and as the end of the
// trigger's name. Creating and dropping walk this same list, so an entry taken out would leave its
// triggers behind in existing databases.
const QList<QString> kTriggerOperations
    = {QStringLiteral("INSERT"), QStringLiteral("DELETE"), QStringLiteral("UPDATE")};

// Doubles embedded quotes and wraps the result, so a"b becomes "a""b" and stays a single
// identifier.
QString quotedIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

LocalDataItemDaoImpl::LocalDataItemDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(
        QStringLiteral("CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER "
                       "PRIMARY KEY, DATA_TYPE INTEGER NOT NULL, DATA BLOB)"));
    // Reads and deletes by type filter on this column, and so does the DELETE that each trigger
    // runs.
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("LOCAL_DATA_ITEM"),
                                             QList<QString> {QStringLiteral("DATA_TYPE")});
}

qint64 LocalDataItemDaoImpl::nextLocalDataItemId()
{
    // The counter row may stay unwritten until later in the transaction, which is why writing a
    // snapshot has to flush it first.
    return m_daoImplNeeds->nextEntityId(EntityType::LocalDataItem);
}

void LocalDataItemDaoImpl::insertLocalDataItem(const LocalDataItem &localDataItem)
{
    // Fetched before the savepoint is set: the text is not a SELECT, so this call opens the pass's
    // transaction and the savepoint nests inside it.
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES (?, ?, ?)");
    auto write = [&]() {
        bindValues(query,
                   {localDataItem.localDataItemId(), int(localDataItem.dataType().value()),
                    localDataItem.data()});
        query->exec();
        throwIfQueryFailed(*query, "storage_impl::LocalDataItemDaoImpl::insertLocalDataItem");
    };
    if (localDataItem.dataType().value() == LocalDataItemDataType::StorageCache)
        writeSnapshotRowWithTriggers(write);
    else
        write();
}

void LocalDataItemDaoImpl::updateLocalDataItem(const LocalDataItem &localDataItem)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "UPDATE LOCAL_DATA_ITEM SET DATA_TYPE = ?, DATA = ? WHERE LOCAL_DATA_ITEM_ID = ?");
    auto write = [&]() {
        // The id comes last here, following the placeholders. An id without a row changes nothing
        // and raises no error.
        bindValues(query,
                   {int(localDataItem.dataType().value()), localDataItem.data(),
                    localDataItem.localDataItemId()});
        query->exec();
        throwIfQueryFailed(*query, "storage_impl::LocalDataItemDaoImpl::updateLocalDataItem");
    };
    // A row turned into a snapshot needs the same guard as an inserted one.
    if (localDataItem.dataType().value() == LocalDataItemDataType::StorageCache)
        writeSnapshotRowWithTriggers(write);
    else
        write();
}

// Returns a default-constructed item when no row has the id.
LocalDataItem LocalDataItemDaoImpl::findLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    LocalDataItem localDataItem;
    execRead(
        m_daoImplNeeds->preparedQuery("SELECT * FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?"),
        {localDataItemId}, "storage_impl::LocalDataItemDaoImpl::findLocalDataItemByLocalDataItemId",
        [&](const QSqlQuery &row) {
            localDataItem = fromRow(row);
            return false;
        });
    return localDataItem;
}

// A limit of -1 returns every item of the type; other values go to LIMIT, so 0 gives an empty
// list. Items come in ascending id order.
LocalDataItemList
LocalDataItemDaoImpl::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                     int limit)
{
    static const char *const where
        = "storage_impl::LocalDataItemDaoImpl::selectLocalDataItemsByDataType";
    QSqlQuery *query = nullptr;
    if (limit == -1) {
        query = m_daoImplNeeds->preparedQuery(
            "SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC");
        bindValues(query, {int(dataType.value())});
    } else {
        query = m_daoImplNeeds->preparedQuery("SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? "
                                              "ORDER BY LOCAL_DATA_ITEM_ID ASC LIMIT ?");
        bindValues(query, {int(dataType.value()), limit});
    }
    query->exec();
    throwIfQueryFailed(*query, where);
    LocalDataItemList localDataItems;
    while (query->next())
        localDataItems.append(fromRow(*query));
    // next() also returns false when a step fails, so the end of the loop alone does not prove
    // that the list is complete.
    finishRead(*query, where);
    return localDataItems;
}

// Leaves the triggers alone even if the row was a snapshot; they then find nothing to delete.
void LocalDataItemDaoImpl::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("DELETE FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?");
    bindValues(query, {localDataItemId});
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::LocalDataItemDaoImpl::"
                       "deleteLocalDataItemByLocalDataItemId");
}

void LocalDataItemDaoImpl::deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType)
{
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ?");
    bindValues(query, {int(dataType.value())});
    query->exec();
    throwIfQueryFailed(*query,
                       "storage_impl::LocalDataItemDaoImpl::deleteLocalDataItemsByDataType");
    // Reached only if the delete succeeded, since a failure throws above. Dropping the triggers
    // first could leave a snapshot that no longer follows changes to the tables.
    if (dataType.value() == LocalDataItemDataType::StorageCache)
        dropTriggers();
}

// A table missing from this list can change without discarding the snapshot, so a new table whose
// content the snapshot depends on belongs here. ID_COUNTER is included, so even handing out an id
// can discard the snapshot once the counter is written.
const QList<QString> &LocalDataItemDaoImpl::snapshotGuardedTableNames()
{
    static const QList<QString> names = {
        QStringLiteral("ID_COUNTER"),
        QStringLiteral("USER"),
        QStringLiteral("USER_PICTURE"),
        QStringLiteral("ROOM"),
        QStringLiteral("USER_TO_ROOM_RELATION"),
        QStringLiteral("TEXT_MESSAGE"),
        QStringLiteral("ATTACHMENT"),
        QStringLiteral("ATTACHMENT_UPLOAD_TASK"),
        QStringLiteral("ATTACHMENT_DOWNLOAD_TASK"),
        QStringLiteral("SERVER_PROPERTY"),
        QStringLiteral("USER_SESSION_SNAPSHOT"),
    };
    return names;
}

// ROOM and INSERT give ON_ROOM_ROW_INSERT. Creation and removal must build the same name, because
// IF EXISTS would silently pass over a trigger named differently.
QString LocalDataItemDaoImpl::triggerName(const QString &tableName, const QString &operation)
{
    return QStringLiteral("ON_") + tableName + QStringLiteral("_ROW_") + operation;
}

// Reads by position from SELECT *, so it depends on the column order of the CREATE TABLE
// statement. The type is narrowed to qint8 and must fit that range.
LocalDataItem LocalDataItemDaoImpl::fromRow(const QSqlQuery &query)
{
    return LocalDataItem(query.value(0).toLongLong(),
                         LocalDataItemDataType::fromInt(qint8(query.value(1).toInt())),
                         query.value(2).toByteArray());
}

// The write must report failure by throwing, since only an exception leads to the rollback.
template<typename Write>
void LocalDataItemDaoImpl::writeSnapshotRowWithTriggers(Write write)
{
    // The counters moved so far, the snapshot's own id among them, are
    // written before the snapshot: written at the COMMIT, they would fire the
    // triggers that delete it. Outside the savepoint, so that a failed
    // snapshot does not take them back.
    m_daoImplNeeds->writePendingEntityIds();
    // Nested inside the pass's transaction; outside one it is a transaction
    // of its own.
    m_daoImplNeeds->execSqlQuery(QStringLiteral("SAVEPOINT LOCAL_DATA_ITEM_SNAPSHOT"));
    try {
        write();
        createTriggers();
    } catch (...) {
        // Errors of the cleanup are logged, not thrown, so that the caller gets the exception that
        // caused it.
        QSqlQuery rollback(*m_daoImplNeeds->m_database);
        rollback.exec(QStringLiteral("ROLLBACK TO SAVEPOINT LOCAL_DATA_ITEM_SNAPSHOT"));
        if (rollback.lastError().isValid())
            logSqlError(rollback.lastError());
        // ROLLBACK TO undoes the changes but keeps the savepoint open; without this release it
        // would stay on the connection's stack.
        QSqlQuery release(*m_daoImplNeeds->m_database);
        release.exec(QStringLiteral("RELEASE SAVEPOINT LOCAL_DATA_ITEM_SNAPSHOT"));
        if (release.lastError().isValid())
            logSqlError(release.lastError());
        throw;
    }
    m_daoImplNeeds->execSqlQuery(QStringLiteral("RELEASE SAVEPOINT LOCAL_DATA_ITEM_SNAPSHOT"));
}

// Returns the guarded tables that exist in this database, in the order of the fixed list. A
// trigger on a table not yet created would make the statement fail.
QList<QString> LocalDataItemDaoImpl::loadAvailableTableNames()
{
    QSet<QString> present;
    execRead(
        m_daoImplNeeds->preparedQuery(
            "SELECT name FROM sqlite_schema WHERE type == 'table' and name != 'LOCAL_DATA_ITEM'"),
        {}, "storage_impl::LocalDataItemDaoImpl::loadAvailableTableNames",
        [&](const QSqlQuery &row) {
            present.insert(row.value(0).toString());
            return true;
        });
    // The file only tells which of the known tables exist; its names never
    // become part of a statement.
    QList<QString> tableNames;
    for (const QString &name : snapshotGuardedTableNames()) {
        if (present.contains(name))
            tableNames.append(name);
    }
    return tableNames;
}

// For ROOM and INSERT the trigger runs after each inserted ROOM row and deletes the items of type
// StorageCache. The type's number becomes part of the stored trigger, and IF NOT EXISTS keeps an
// existing trigger's text, so changing that number would not reach triggers already in a database.
void LocalDataItemDaoImpl::createTrigger(const QString &tableName, const QString &operation)
{
    m_daoImplNeeds->execSqlQuery(
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS ")
        + quotedIdentifier(triggerName(tableName, operation)) + QStringLiteral(" AFTER ")
        + operation + QStringLiteral(" ON ") + quotedIdentifier(tableName)
        + QStringLiteral(" BEGIN DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ")
        + QString::number(int(LocalDataItemDataType::StorageCache)) + QStringLiteral(";END"));
}

// IF EXISTS lets this run when no snapshot was ever written.
void LocalDataItemDaoImpl::dropTrigger(const QString &tableName, const QString &operation)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral("DROP TRIGGER IF EXISTS ")
                                 + quotedIdentifier(triggerName(tableName, operation)));
}

// With all 11 guarded tables present and three operations this makes 33 triggers; those left from
// an earlier snapshot are kept.
void LocalDataItemDaoImpl::createTriggers()
{
    for (const QString &tableName : loadAvailableTableNames()) {
        for (const QString &operation : kTriggerOperations)
            createTrigger(tableName, operation);
    }
}

void LocalDataItemDaoImpl::dropTriggers()
{
    for (const QString &tableName : loadAvailableTableNames()) {
        for (const QString &operation : kTriggerOperations)
            dropTrigger(tableName, operation);
    }
}

} // namespace storage_impl
