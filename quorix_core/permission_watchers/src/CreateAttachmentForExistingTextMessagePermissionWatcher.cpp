/*
 * The message is looked up from its id, and its room, author and thread feed the checks that
 * follow. Membership is required of everyone, then a role in the room is enough, and just an
 * author without such a role has to pass the update rule and the file right.
 */
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

CreateAttachmentForExistingTextMessagePermissionWatcher::
    CreateAttachmentForExistingTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId,
                                                            Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_textMessageId(textMessageId)
{
    update();
}

Permission CreateAttachmentForExistingTextMessagePermissionWatcher::decide(qint64 textMessageId,
                                                                           qint64 userId,
                                                                           Engine *engine)
{
    const auto found = MessageRuleSteps::findTextMessage(textMessageId, engine);
    // A filled denial means that there is no message to go on with, so it is returned before
    // textMessage is read.
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (!MessageRuleSteps::isMember(userId, message.roomId(), engine))
        return Permission::denied(userToRoomRelationNotFoundText(userId, message.roomId()));
    // Comes after the membership check, so even an active administrator outside the room has been
    // denied by now.
    if (MessageRuleSteps::isActiveAdminOrRoomModerator(userId, message.roomId(), engine))
        return Permission::granted();
    if (message.userId() == userId) {
        // The author is bound by the update rule too: once he may not change the message, the file
        // right below is not asked, and the denial has a text of its own.
        if (!UpdateTextMessagePermissionWatcher::decide(textMessageId, userId, engine)
                 .isGranted()) {
            return Permission::denied(
                QStringLiteral("Since there is no permission to update a text message, there is "
                               "no permission to add an attachment to it."));
        }
        return MessageRuleSteps::grantedIf(
            effectiveRoomPermissions(userId, message.roomId(), engine)
                .canAttachOrDeleteFilesInOwnTextMessagesIn(message.isInDiscussion()));
    }
    return MessageRuleSteps::notTextMessageOwnerDenial();
}

CreateAttachmentForExistingTextMessagePermissionWatcher *
CreateAttachmentForExistingTextMessagePermissionWatcher::clone(QObject *parent) const
{
    return new CreateAttachmentForExistingTextMessagePermissionWatcher(m_textMessageId, userId(),
                                                                       engine(), parent);
}

Permission CreateAttachmentForExistingTextMessagePermissionWatcher::determinePermission() const
{
    return decide(m_textMessageId, userId(), engine());
}
