#pragma once

#include <QList>
#include <QtGlobal>

class LocalDataItem;
class LocalDataItemDataType;

using LocalDataItemList = QList<LocalDataItem>;

// The LOCAL_DATA_ITEM table: typed blobs the server keeps for itself. While
// an item of type StorageCache exists, every write to any other table
// deletes it, so a stored snapshot never outlives the data it describes.
class LocalDataItemDao
{
public:
    virtual ~LocalDataItemDao() = default;

    virtual qint64 nextLocalDataItemId() = 0;
    virtual void insertLocalDataItem(const LocalDataItem &localDataItem) = 0;
    virtual void updateLocalDataItem(const LocalDataItem &localDataItem) = 0;
    virtual LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
    // Ascending id; a limit of -1 means all of them.
    virtual LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                             int limit)
        = 0;
    virtual void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
    virtual void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) = 0;
};
