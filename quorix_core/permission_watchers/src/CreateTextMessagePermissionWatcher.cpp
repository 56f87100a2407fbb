#include "CreateTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(
    qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine, QObject *parent)
    : PermissionRule(roomId, isInDiscussion, TextMessageType::Regular, userId, engine, parent)
{ }

Permission CreateTextMessagePermissionWatcher::decide(qint64 roomId, bool isInDiscussion,
                                                      TextMessageType textMessageType,
                                                      qint64 userId, Engine *engine)
{
    if (auto denial = typedCreationDenial(textMessageType, roomId, isInDiscussion, userId, engine))
        return *denial;
    return grantedIf(
        effectiveRoomPermissions(userId, roomId, engine).canSendTextMessagesIn(isInDiscussion));
}
