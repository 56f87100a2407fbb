#include "UpdateTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(qint64 textMessageId,
                                                                       qint64 userId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionRule(textMessageId, false, TextMessageType::Regular, userId, engine, parent)
{ }

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(
    qint64 textMessageId, TextMessageType newTextMessageType, qint64 userId, Engine *engine,
    QObject *parent)
    : PermissionRule(textMessageId, true, newTextMessageType, userId, engine, parent)
{ }

Permission UpdateTextMessagePermissionWatcher::decide(qint64 textMessageId,
                                                      bool hasNewTextMessageType,
                                                      TextMessageType newTextMessageType,
                                                      qint64 userId, Engine *engine)
{
    const auto found = findTextMessage(engine, textMessageId);
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (hasNewTextMessageType) {
        if (newTextMessageType == message.textMessageType()) {
            return Permission::denied(
                QStringLiteral("Text message is already has the same text message type"));
        }
        if (auto denial = typedCreationDenial(newTextMessageType, message.roomId(),
                                              message.isInDiscussion(), userId, engine))
            return *denial;
    }
    if (isActiveAdminOrRoomModerator(userId, message.roomId(), engine))
        return Permission::granted();
    if (message.userId() == userId) {
        return grantedIf(effectiveRoomPermissions(userId, message.roomId(), engine)
                             .canEditOrDeleteOwnTextMessagesIn(message.isInDiscussion()));
    }
    return notTextMessageOwnerDenial();
}

Permission UpdateTextMessagePermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                      Engine *engine)
{
    return decide(textMessageId, false, TextMessageType::Regular, userId, engine);
}

UpdateTextMessagePermissionWatcher *UpdateTextMessagePermissionWatcher::clone(QObject *parent) const
{
    // Only the public constructors: the flag picks the one it came from.
    const qint64 textMessageId = parameter<0>();
    if (parameter<1>()) {
        return new UpdateTextMessagePermissionWatcher(textMessageId, parameter<2>(), userId(),
                                                      engine(), parent);
    }
    return new UpdateTextMessagePermissionWatcher(textMessageId, userId(), engine(), parent);
}
