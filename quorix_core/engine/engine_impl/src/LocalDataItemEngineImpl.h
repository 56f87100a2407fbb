#pragma once

#include "LocalDataItemEngine.h"

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class LocalDataItemEngineImpl : public LocalDataItemEngine
{
    Q_OBJECT
public:
    LocalDataItemEngineImpl(Storage *storage, EngineImpl *engine);

    void addTextMessagesReadTimestamps(const QList<qint64> &textMessageIds,
                                       qint64 readUtcMillis) override;
    LocalDataItemList selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                     int limit) override;
    void deleteLocalDataItem(qint64 localDataItemId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
