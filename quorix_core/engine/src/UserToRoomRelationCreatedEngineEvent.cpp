/*
 * Identifies a new membership by its pair of ids, user and room.
 */
#include "UserToRoomRelationCreatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

// Both ids are qint64, so swapped arguments would still compile; the order is user first, then
// room.
UserToRoomRelationCreatedEngineEvent::UserToRoomRelationCreatedEngineEvent(qint64 userId,
                                                                           qint64 roomId)
    : EngineEvent(EngineEventType::UserToRoomRelationCreated)
    , m_userId(userId)
    , m_roomId(roomId)
{ }

QString UserToRoomRelationCreatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("UserToRoomRelationCreatedEngineEvent"));
    b.add(QStringLiteral("m_userId"), m_userId);
    b.add(QStringLiteral("m_roomId"), m_roomId);
    return b.toString();
}
