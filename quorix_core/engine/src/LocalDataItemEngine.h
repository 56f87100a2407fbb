#pragma once

#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "LocalDataItemDataType.h"

#include <QList>
#include <QObject>

// Typed blobs the server keeps for its own later use.
class LocalDataItemEngine : public QObject
{
    Q_OBJECT
public:
    explicit LocalDataItemEngine(QObject *parent = nullptr);
    ~LocalDataItemEngine() override;

    // One item per 100 message ids, in the order given.
    virtual void addTextMessagesReadTimestamps(const QList<qint64> &textMessageIds,
                                               qint64 readUtcMillis)
        = 0;
    // Ascending id; a limit of -1 means all of them.
    virtual LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                             int limit)
        = 0;
    // A missing item is no error.
    virtual void deleteLocalDataItem(qint64 localDataItemId) = 0;
};
