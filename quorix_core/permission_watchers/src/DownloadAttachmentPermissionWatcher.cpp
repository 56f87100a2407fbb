#include "DownloadAttachmentPermissionWatcher.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(qint64 attachmentId,
                                                                         qint64 userId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : PermissionRule(QList<qint64> {attachmentId}, userId, engine, parent)
{ }

Permission DownloadAttachmentPermissionWatcher::decide(const QList<qint64> &attachmentIds,
                                                       qint64 userId, Engine *engine)
{
    AttachmentEngine *attachments = engine->attachmentEngine();
    for (const qint64 attachmentId : attachmentIds) {
        const Attachment attachment = attachments->findAttachmentByAttachmentId(attachmentId);
        if (attachment.isNull())
            return Permission::denied(attachmentNotFoundText(attachmentId));
        if (!isMember(userId, attachment.roomId(), engine))
            return Permission::denied(userToRoomRelationNotFoundText(userId, attachment.roomId()));
    }
    return Permission::granted();
}
