#pragma once

#include "EngineEvent.h"
#include "LocalDataItem.h"

// A local data item was deleted; it is carried as it was stored.
class LocalDataItemDeletedEngineEvent : public EngineEvent
{
public:
    explicit LocalDataItemDeletedEngineEvent(const LocalDataItem &localDataItem);

    QString toString() const override;

    const LocalDataItem m_localDataItem;
};
