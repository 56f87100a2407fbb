#include "SetIssuePropertyPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission SetIssuePropertyPermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                     Engine *engine)
{
    const auto found = findTextMessage(engine, textMessageId);
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (findUser(engine, userId).isNull())
        return Permission::denied(userNotFoundText(userId));
    if (!isMember(userId, message.roomId(), engine))
        return Permission::denied(userToRoomRelationNotFoundText(userId, message.roomId()));
    if (UpdateTextMessagePermissionWatcher::decide(textMessageId, userId, engine).isGranted())
        return Permission::granted();
    if (message.textMessageType() != TextMessageType::Issue)
        return Permission::denied(QStringLiteral("Issue expected"));
    if (message.userId() == userId || message.properties().issueAssignees().contains(userId))
        return Permission::granted();
    return grantedIf(effectiveRoomPermissions(userId, message.roomId(), engine)
                         .canChangePropertiesOfUnrelatedIssues());
}
