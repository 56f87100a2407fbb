#include "LocalDataItemEngineImpl.h"

#include "EngineImpl.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemDeletedEngineEvent.h"
#include "Storage.h"

#include <QMap>

namespace engine_impl {

namespace {

// Keeps each item, and each event that carries it, small.
constexpr qsizetype kTextMessageIdsPerItem = 100;

} // namespace

LocalDataItemEngineImpl::LocalDataItemEngineImpl(Storage *storage, EngineImpl *engine)
    : LocalDataItemEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

void LocalDataItemEngineImpl::addTextMessagesReadTimestamps(const QList<qint64> &textMessageIds,
                                                            qint64 readUtcMillis)
{
    LocalDataItemDao *dao = m_storage->localDataItemDao();
    for (qsizetype start = 0; start < textMessageIds.size(); start += kTextMessageIdsPerItem) {
        QMap<qint64, qint64> readUtcMillisByTextMessageId;
        for (const qint64 textMessageId : textMessageIds.mid(start, kTextMessageIdsPerItem)) {
            readUtcMillisByTextMessageId.insert(textMessageId, readUtcMillis);
        }
        LocalDataItem item(dao->nextLocalDataItemId(), LocalDataItemDataType::Undefined,
                           QByteArray());
        item.fromTextMessagesReadTimestamps(readUtcMillisByTextMessageId);
        dao->insertLocalDataItem(item);
        emit engineEvent(LocalDataItemCreatedEngineEvent(item));
    }
}

LocalDataItemList
LocalDataItemEngineImpl::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                        int limit)
{
    return m_storage->localDataItemDao()->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemEngineImpl::deleteLocalDataItem(qint64 localDataItemId)
{
    LocalDataItemDao *dao = m_storage->localDataItemDao();
    const LocalDataItem item = dao->findLocalDataItemByLocalDataItemId(localDataItemId);
    if (item.isNull()) {
        return;
    }
    dao->deleteLocalDataItemByLocalDataItemId(localDataItemId);
    emit engineEvent(LocalDataItemDeletedEngineEvent(item));
}

} // namespace engine_impl
