/*
 * Declares an event whose constant user id and room id together point to one membership.
 */
#pragma once

#include "EngineEvent.h"

// A membership's properties changed.
class UserToRoomRelationUpdatedEngineEvent : public EngineEvent
{
public:
    UserToRoomRelationUpdatedEngineEvent(qint64 userId, qint64 roomId);

    QString toString() const override;

    const qint64 m_userId;
    const qint64 m_roomId;
};
