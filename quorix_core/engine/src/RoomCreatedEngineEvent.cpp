/*
 * Carries the new room's id alone; a listener that needs the room itself has to look it up.
 */
#include "RoomCreatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

RoomCreatedEngineEvent::RoomCreatedEngineEvent(qint64 roomId)
    : EngineEvent(EngineEventType::RoomCreated)
    , m_roomId(roomId)
{ }

QString RoomCreatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("RoomCreatedEngineEvent"));
    b.add(QStringLiteral("m_roomId"), m_roomId);
    return b.toString();
}
