/*
 * Decides whether a user may download a set of attachments by checking them one after another
 * against the engine's present data. Both constructors end in the list form, and update() reaches
 * the static decide() through determinePermission(). One failing attachment refuses the whole set.
 */
#include "DownloadAttachmentPermissionWatcher.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(
    const QList<qint64> &attachmentIds, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_attachmentIds(attachmentIds)
{
    update();
}

// A single id becomes a list of one. The target constructor already calls update(), so the body
// stays empty.
DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(qint64 attachmentId,
                                                                         qint64 userId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : DownloadAttachmentPermissionWatcher(QList<qint64> {attachmentId}, userId, engine, parent)
{ }

Permission DownloadAttachmentPermissionWatcher::decide(const QList<qint64> &attachmentIds,
                                                       qint64 userId, Engine *engine)
{
    AttachmentEngine *attachments = engine->attachmentEngine();
    // An empty list skips the loop and is granted. With ids 4, 7 and 9 where 7 is not found, the
    // answer names 7 and 9 is not looked at.
    for (const qint64 attachmentId : attachmentIds) {
        const Attachment attachment = attachments->findAttachmentByAttachmentId(attachmentId);
        // Has to precede the membership test, which needs the attachment's room id.
        if (attachment.isNull())
            return Permission::denied(attachmentNotFoundText(attachmentId));
        if (!MessageRuleSteps::isMember(userId, attachment.roomId(), engine))
            return Permission::denied(userToRoomRelationNotFoundText(userId, attachment.roomId()));
    }
    return Permission::granted();
}

DownloadAttachmentPermissionWatcher *
DownloadAttachmentPermissionWatcher::clone(QObject *parent) const
{
    return new DownloadAttachmentPermissionWatcher(m_attachmentIds, userId(), engine(), parent);
}

Permission DownloadAttachmentPermissionWatcher::determinePermission() const
{
    return decide(m_attachmentIds, userId(), engine());
}
