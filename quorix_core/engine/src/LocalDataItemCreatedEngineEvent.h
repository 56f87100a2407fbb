#pragma once

#include "EngineEvent.h"
#include "LocalDataItem.h"

// A local data item was stored.
class LocalDataItemCreatedEngineEvent : public EngineEvent
{
public:
    explicit LocalDataItemCreatedEngineEvent(const LocalDataItem &localDataItem);

    QString toString() const override;

    const LocalDataItem m_localDataItem;
};
