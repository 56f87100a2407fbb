#pragma once

#include "LocalDataItemDao.h"

#include <QString>

namespace storage_cache_impl {

// Local data items are read once at start and written at shutdown: every
// operation goes to the table.
class LocalDataItemCache : public LocalDataItemDao
{
public:
    explicit LocalDataItemCache(LocalDataItemDao *wrapped);

    qint64 nextLocalDataItemId() override;
    void insertLocalDataItem(const LocalDataItem &localDataItem) override;
    void updateLocalDataItem(const LocalDataItem &localDataItem) override;
    LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                     int limit) override;
    void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) override;

    void clear();
    QString toString() const;

private:
    LocalDataItemDao *m_wrapped;
};

} // namespace storage_cache_impl
