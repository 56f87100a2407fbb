/*
 * Carries the ids that listeners may need once the user is gone: his own, the deleted attachments'
 * and those of the users to notify.
 */
#include "UserDeletedEngineEvent.h"

#include "prime/ToStringBuilder.h"

UserDeletedEngineEvent::UserDeletedEngineEvent(qint64 userId,
                                               const QList<qint64> &deletedAttachmentIds,
                                               const QList<qint64> &usersToNotify)
    : EngineEvent(EngineEventType::UserDeleted)
    , m_userId(userId)
    , m_deletedAttachmentIds(deletedAttachmentIds)
    , m_usersToNotify(usersToNotify)
{ }

QString UserDeletedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("UserDeletedEngineEvent"));
    b.add(QStringLiteral("m_userId"), m_userId);
    // Gives the count, not the ids, which keeps the text short; the cast fixes the type, as size()
    // differs between Qt versions.
    b.add(QStringLiteral("m_deletedAttachmentIds.size()"), qint64(m_deletedAttachmentIds.size()));
    b.add(QStringLiteral("m_usersToNotify"), m_usersToNotify);
    return b.toString();
}
