/*
 * Supplies the building blocks from which the message and attachment rules are put together.
 * Lookups return the object along with an optional denial, which the calling rule returns as its
 * own answer when set. The other steps turn a right, a role or a membership into a yes or no, or
 * give a fixed denial text. Nothing is stored between calls, so each step reads the engine afresh.
 */
#include "MessageRuleSteps.h"

#include "AttachmentEngine.h"
#include "CreateIssuesPermissionWatcher.h"
#include "CreateMeetingsPermissionWatcher.h"
#include "EffectivePermissions.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"

namespace permission_watchers_impl {

MessageRuleSteps::FoundTextMessage MessageRuleSteps::findTextMessage(qint64 textMessageId,
                                                                     Engine *engine)
{
    FoundTextMessage found;
    found.textMessage = engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (found.textMessage.isNull())
        found.denial = Permission::denied(textMessageNotFoundText(textMessageId));
    return found;
}

MessageRuleSteps::FoundAttachment
MessageRuleSteps::findAttachmentWithTextMessage(qint64 attachmentId, Engine *engine)
{
    FoundAttachment found;
    found.attachment = engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    // Returns before the message lookup, since a null attachment has no message to look for; the
    // denial then names the attachment.
    if (found.attachment.isNull()) {
        found.denial = Permission::denied(attachmentNotFoundText(attachmentId));
        return found;
    }
    // Reuses the message lookup, so an attachment whose message is gone is denied with the
    // message's text, though found.attachment is filled.
    FoundTextMessage message = findTextMessage(found.attachment.textMessageId(), engine);
    found.textMessage = std::move(message.textMessage);
    found.denial = std::move(message.denial);
    return found;
}

std::optional<Permission> MessageRuleSteps::typedCreationDenial(TextMessageType textMessageType,
                                                                qint64 roomId, bool isInDiscussion,
                                                                qint64 userId, Engine *engine)
{
    // Starting from granted lets each type other than Issue and Meeting pass without a further
    // test.
    Permission permission = Permission::granted();
    if (textMessageType == TextMessageType::Issue)
        permission = CreateIssuesPermissionWatcher::decide(roomId, isInDiscussion, userId, engine);
    else if (textMessageType == TextMessageType::Meeting)
        permission
            = CreateMeetingsPermissionWatcher::decide(roomId, isInDiscussion, userId, engine);
    if (permission.isGranted())
        return std::nullopt;
    // Hands on the creation rule's own permission, so its reason reaches the requester unchanged.
    return permission;
}

Permission MessageRuleSteps::grantedIf(PermissionState state)
{
    return isGranted(state) ? Permission::granted() : Permission::denied();
}

bool MessageRuleSteps::isActiveAdminOrRoomModerator(qint64 userId, qint64 roomId, Engine *engine)
{
    // The order matters: for an active administrator the moderator test is skipped, and with it
    // the log entry for a missing membership.
    return isUserActiveAdmin(userId, engine) || isRoomModerator(userId, roomId, engine);
}

bool MessageRuleSteps::isMember(qint64 userId, qint64 roomId, Engine *engine)
{
    return !engine->userToRoomRelationEngine()
                ->findUserToRoomRelationByUserIdAndRoomId(userId, roomId)
                .isNull();
}

Permission MessageRuleSteps::notTextMessageOwnerDenial()
{
    return Permission::denied(QStringLiteral("Requester is not the owner of this text message"));
}

Permission MessageRuleSteps::notAttachmentOwnerDenial()
{
    return Permission::denied(
        QStringLiteral("The requester user is not the owner of this attachment"));
}

} // namespace permission_watchers_impl
