#include "RenameOrDeleteAttachmentPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission RenameOrDeleteAttachmentPermissionWatcher::decide(qint64 attachmentId, qint64 userId,
                                                             Engine *engine)
{
    const auto found = findAttachmentWithTextMessage(engine, attachmentId);
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (isActiveAdminOrRoomModerator(userId, message.roomId(), engine))
        return Permission::granted();
    if (message.userId() == userId) {
        return grantedIf(effectiveRoomPermissions(userId, found.attachment.roomId(), engine)
                             .canAttachOrDeleteFilesInOwnTextMessagesIn(message.isInDiscussion()));
    }
    return notAttachmentOwnerDenial();
}
