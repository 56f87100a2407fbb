/*
 * Decides who may fill an attachment with data. The attachment and its message are loaded
 * together; the attachment supplies the room, the message supplies the author and the thread.
 * Moderators and administrators are let through on their membership, and the author is then judged
 * by his effective file rights.
 */
#include "UploadAttachmentPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

UploadAttachmentPermissionWatcher::UploadAttachmentPermissionWatcher(qint64 attachmentId,
                                                                     qint64 userId, Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_attachmentId(attachmentId)
{
    update();
}

Permission UploadAttachmentPermissionWatcher::decide(qint64 attachmentId, qint64 userId,
                                                     Engine *engine)
{
    const auto found = MessageRuleSteps::findAttachmentWithTextMessage(attachmentId, engine);
    if (found.denial)
        return *found.denial;
    const qint64 roomId = found.attachment.roomId();
    const UserToRoomRelation relation
        = engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                      roomId);
    // Membership is required for both roles: an active administrator without a relation to the
    // room is not granted here and goes on to the author test like anyone else. The null test must
    // stay first, since the properties are read from the relation.
    if (!relation.isNull()
        && (relation.properties().isModerator() || ::isUserActiveAdmin(userId, engine)))
        return Permission::granted();
    if (found.textMessage.userId() == userId) {
        const bool isInDiscussion = found.textMessage.isInDiscussion();
        const RoomPermissions rights = effectiveRoomPermissions(userId, roomId, engine);
        // Either right is enough. With attaching to own messages denied and sending files into the
        // room granted, mayAttach is true; both are read for the message's own thread.
        const bool mayAttach = MessageRuleSteps::isGranted(
                                   rights.canAttachOrDeleteFilesInOwnTextMessagesIn(isInDiscussion))
            || MessageRuleSteps::isGranted(rights.canSendFilesIntoRoomIn(isInDiscussion));
        return mayAttach ? Permission::granted() : Permission::denied();
    }
    return MessageRuleSteps::notAttachmentOwnerDenial();
}

UploadAttachmentPermissionWatcher *UploadAttachmentPermissionWatcher::clone(QObject *parent) const
{
    return new UploadAttachmentPermissionWatcher(m_attachmentId, userId(), engine(), parent);
}

Permission UploadAttachmentPermissionWatcher::determinePermission() const
{
    return decide(m_attachmentId, userId(), engine());
}
