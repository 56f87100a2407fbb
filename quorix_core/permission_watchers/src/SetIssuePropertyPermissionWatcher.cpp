#include "SetIssuePropertyPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "UserEngine.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

SetIssuePropertyPermissionWatcher::SetIssuePropertyPermissionWatcher(qint64 textMessageId,
                                                                     qint64 userId, Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_textMessageId(textMessageId)
{
    update();
}

Permission SetIssuePropertyPermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                     Engine *engine)
{
    const auto found = MessageRuleSteps::findTextMessage(textMessageId, engine);
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (engine->userEngine()->findUserByUserId(userId).isNull())
        return Permission::denied(userNotFoundText(userId));
    if (!MessageRuleSteps::isMember(userId, message.roomId(), engine))
        return Permission::denied(userToRoomRelationNotFoundText(userId, message.roomId()));
    if (UpdateTextMessagePermissionWatcher::decide(textMessageId, userId, engine).isGranted())
        return Permission::granted();
    if (message.textMessageType() != TextMessageType::Issue)
        return Permission::denied(QStringLiteral("Issue expected"));
    if (message.userId() == userId || message.properties().issueAssignees().contains(userId))
        return Permission::granted();
    return MessageRuleSteps::grantedIf(effectiveRoomPermissions(userId, message.roomId(), engine)
                                           .canChangePropertiesOfUnrelatedIssues());
}

SetIssuePropertyPermissionWatcher *SetIssuePropertyPermissionWatcher::clone(QObject *parent) const
{
    return new SetIssuePropertyPermissionWatcher(m_textMessageId, userId(), engine(), parent);
}

Permission SetIssuePropertyPermissionWatcher::determinePermission() const
{
    return decide(m_textMessageId, userId(), engine());
}
