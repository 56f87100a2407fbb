/*
 * Tags the event with its type and the changed room's id, and hands that id to the text builder.
 */
#include "RoomUpdatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

RoomUpdatedEngineEvent::RoomUpdatedEngineEvent(qint64 roomId)
    : EngineEvent(EngineEventType::RoomUpdated)
    , m_roomId(roomId)
{ }

QString RoomUpdatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("RoomUpdatedEngineEvent"));
    b.add(QStringLiteral("m_roomId"), m_roomId);
    return b.toString();
}
