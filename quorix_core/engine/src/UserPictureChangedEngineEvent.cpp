/*
 * Tells by id alone whose picture was set; the picture itself is in neither the event nor its
 * text.
 */
#include "UserPictureChangedEngineEvent.h"

#include "prime/ToStringBuilder.h"

UserPictureChangedEngineEvent::UserPictureChangedEngineEvent(qint64 userId)
    : EngineEvent(EngineEventType::UserPictureChanged)
    , m_userId(userId)
{ }

QString UserPictureChangedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("UserPictureChangedEngineEvent"));
    b.add(QStringLiteral("m_userId"), m_userId);
    return b.toString();
}
