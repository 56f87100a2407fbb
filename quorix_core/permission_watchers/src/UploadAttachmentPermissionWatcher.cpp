#include "UploadAttachmentPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission UploadAttachmentPermissionWatcher::decide(qint64 attachmentId, qint64 userId,
                                                     Engine *engine)
{
    const auto found = findAttachmentWithTextMessage(engine, attachmentId);
    if (found.denial)
        return *found.denial;
    const qint64 roomId = found.attachment.roomId();
    const UserToRoomRelation membership = findMembership(engine, userId, roomId);
    if (!membership.isNull() && isModeratorOrActiveAdmin(membership, userId, engine))
        return Permission::granted();
    if (found.textMessage.userId() == userId) {
        const bool isInDiscussion = found.textMessage.isInDiscussion();
        const RoomPermissions rights = effectiveRoomPermissions(userId, roomId, engine);
        const bool mayAttach
            = isGranted(rights.canAttachOrDeleteFilesInOwnTextMessagesIn(isInDiscussion))
            || isGranted(rights.canSendFilesIntoRoomIn(isInDiscussion));
        return mayAttach ? Permission::granted() : Permission::denied();
    }
    return notAttachmentOwnerDenial();
}
