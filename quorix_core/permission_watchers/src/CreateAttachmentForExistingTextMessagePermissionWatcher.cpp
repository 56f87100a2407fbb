#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CreateAttachmentForExistingTextMessagePermissionWatcher::decide(qint64 textMessageId,
                                                                           qint64 userId,
                                                                           Engine *engine)
{
    const auto found = findTextMessage(engine, textMessageId);
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (!isMember(userId, message.roomId(), engine))
        return Permission::denied(userToRoomRelationNotFoundText(userId, message.roomId()));
    if (isActiveAdminOrRoomModerator(userId, message.roomId(), engine))
        return Permission::granted();
    if (message.userId() == userId) {
        if (!UpdateTextMessagePermissionWatcher::decide(textMessageId, userId, engine)
                 .isGranted()) {
            return Permission::denied(
                QStringLiteral("Since there is no permission to update a text message, there is "
                               "no permission to add an attachment to it."));
        }
        return grantedIf(effectiveRoomPermissions(userId, message.roomId(), engine)
                             .canAttachOrDeleteFilesInOwnTextMessagesIn(message.isInDiscussion()));
    }
    return notTextMessageOwnerDenial();
}
