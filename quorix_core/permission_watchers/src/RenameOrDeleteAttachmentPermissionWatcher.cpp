#include "RenameOrDeleteAttachmentPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

RenameOrDeleteAttachmentPermissionWatcher::RenameOrDeleteAttachmentPermissionWatcher(
    qint64 attachmentId, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_attachmentId(attachmentId)
{
    update();
}

Permission RenameOrDeleteAttachmentPermissionWatcher::decide(qint64 attachmentId, qint64 userId,
                                                             Engine *engine)
{
    const auto found = MessageRuleSteps::findAttachmentWithTextMessage(attachmentId, engine);
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (MessageRuleSteps::isActiveAdminOrRoomModerator(userId, message.roomId(), engine))
        return Permission::granted();
    if (message.userId() == userId) {
        return MessageRuleSteps::grantedIf(
            effectiveRoomPermissions(userId, found.attachment.roomId(), engine)
                .canAttachOrDeleteFilesInOwnTextMessagesIn(message.isInDiscussion()));
    }
    return MessageRuleSteps::notAttachmentOwnerDenial();
}

RenameOrDeleteAttachmentPermissionWatcher *
RenameOrDeleteAttachmentPermissionWatcher::clone(QObject *parent) const
{
    return new RenameOrDeleteAttachmentPermissionWatcher(m_attachmentId, userId(), engine(),
                                                         parent);
}

Permission RenameOrDeleteAttachmentPermissionWatcher::determinePermission() const
{
    return decide(m_attachmentId, userId(), engine());
}
