#pragma once

#include "EngineEvent.h"

// A user became a member of a room.
class UserToRoomRelationCreatedEngineEvent : public EngineEvent
{
public:
    UserToRoomRelationCreatedEngineEvent(qint64 userId, qint64 roomId);

    QString toString() const override;

    const qint64 m_userId;
    const qint64 m_roomId;
};
