/*
 * Names the user whose picture is gone; nothing of the removed picture is kept, so the text has
 * the id alone.
 */
#include "UserPictureDeletedEngineEvent.h"

#include "prime/ToStringBuilder.h"

UserPictureDeletedEngineEvent::UserPictureDeletedEngineEvent(qint64 userId)
    : EngineEvent(EngineEventType::UserPictureDeleted)
    , m_userId(userId)
{ }

QString UserPictureDeletedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("UserPictureDeletedEngineEvent"));
    b.add(QStringLiteral("m_userId"), m_userId);
    return b.toString();
}
