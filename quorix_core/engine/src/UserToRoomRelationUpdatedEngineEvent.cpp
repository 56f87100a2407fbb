/*
 * Names the membership whose properties changed by its user and room ids.
 */
#include "UserToRoomRelationUpdatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

// Neither the old nor the new properties are taken, so a listener that needs them has to look the
// pair up.
UserToRoomRelationUpdatedEngineEvent::UserToRoomRelationUpdatedEngineEvent(qint64 userId,
                                                                           qint64 roomId)
    : EngineEvent(EngineEventType::UserToRoomRelationUpdated)
    , m_userId(userId)
    , m_roomId(roomId)
{ }

QString UserToRoomRelationUpdatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("UserToRoomRelationUpdatedEngineEvent"));
    b.add(QStringLiteral("m_userId"), m_userId);
    b.add(QStringLiteral("m_roomId"), m_roomId);
    return b.toString();
}
