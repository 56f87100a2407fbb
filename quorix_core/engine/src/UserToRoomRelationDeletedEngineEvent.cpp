/*
 * Describes an ended membership by user and room, together with the list of users to notify that
 * the creator supplies.
 */
#include "UserToRoomRelationDeletedEngineEvent.h"

#include "prime/ToStringBuilder.h"

UserToRoomRelationDeletedEngineEvent::UserToRoomRelationDeletedEngineEvent(
    qint64 userId, qint64 roomId, const QList<qint64> &usersToNotify)
    : EngineEvent(EngineEventType::UserToRoomRelationDeleted)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_usersToNotify(usersToNotify)
{ }

QString UserToRoomRelationDeletedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("UserToRoomRelationDeletedEngineEvent"));
    b.add(QStringLiteral("m_userId"), m_userId);
    b.add(QStringLiteral("m_roomId"), m_roomId);
    // The list itself is passed, not its size, so the text can show who was to be told.
    b.add(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return b.toString();
}
