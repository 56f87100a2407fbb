#pragma once

#include "EngineEvent.h"

// A room's name or properties changed.
class RoomUpdatedEngineEvent : public EngineEvent
{
public:
    explicit RoomUpdatedEngineEvent(qint64 roomId);

    QString toString() const override;

    const qint64 m_roomId;
};
