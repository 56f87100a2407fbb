#pragma once

#include "EngineEvent.h"

// A room was stored with its first memberships.
class RoomCreatedEngineEvent : public EngineEvent
{
public:
    explicit RoomCreatedEngineEvent(qint64 roomId);

    QString toString() const override;

    const qint64 m_roomId;
};
