/*
 * Copies the room's id and the two id lists into the event, and prints a shortened form for the
 * log.
 */
#include "RoomDeletedEngineEvent.h"

#include "prime/ToStringBuilder.h"

RoomDeletedEngineEvent::RoomDeletedEngineEvent(qint64 roomId,
                                               const QList<qint64> &deletedAttachmentIds,
                                               const QList<qint64> &usersToNotify)
    : EngineEvent(EngineEventType::RoomDeleted)
    , m_roomId(roomId)
    , m_deletedAttachmentIds(deletedAttachmentIds)
    , m_usersToNotify(usersToNotify)
{ }

QString RoomDeletedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("RoomDeletedEngineEvent"));
    b.add(QStringLiteral("m_roomId"), m_roomId);
    // Just the number of attachments is added, which keeps the text short for a room with many
    // files; the user ids are passed whole.
    b.add(QStringLiteral("m_deletedAttachmentIds.size()"), qint64(m_deletedAttachmentIds.size()));
    b.add(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return b.toString();
}
