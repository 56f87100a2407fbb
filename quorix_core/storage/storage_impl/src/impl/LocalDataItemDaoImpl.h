#pragma once

#include "LocalDataItemDao.h"

#include <QList>
#include <QString>

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

class LocalDataItemDaoImpl : public LocalDataItemDao
{
public:
    explicit LocalDataItemDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextLocalDataItemId() override;
    void insertLocalDataItem(const LocalDataItem &localDataItem) override;
    void updateLocalDataItem(const LocalDataItem &localDataItem) override;
    LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                     int limit) override;
    void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) override;

    // Every table of the schema but this one, in creation order: the only
    // names that ever reach a trigger statement.
    static const QList<QString> &snapshotGuardedTableNames();
    static QString triggerName(const QString &tableName, const QString &operation);

private:
    static LocalDataItem fromRow(const QSqlQuery &query);

    // Runs a write of a snapshot row together with the creation of the
    // triggers: if either fails, neither stays.
    template<typename Write>
    void writeSnapshotRowWithTriggers(Write write);

    QList<QString> loadAvailableTableNames();
    void createTrigger(const QString &tableName, const QString &operation);
    void dropTrigger(const QString &tableName, const QString &operation);
    void createTriggers();
    void dropTriggers();

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
