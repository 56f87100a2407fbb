/*
 * Decides in two stages: a check that depends on the message type may deny, and whatever gets past
 * it still needs the effective right to send text messages in that thread. The room, thread flag
 * and type are kept so that determinePermission() can ask again with the same values.
 */
#include "CreateTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

// Delegates with TextMessageType::Regular; the body is empty because the other constructor has
// already run update().
CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(
    qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine, QObject *parent)
    : CreateTextMessagePermissionWatcher(roomId, isInDiscussion, TextMessageType::Regular, userId,
                                         engine, parent)
{ }

CreateTextMessagePermissionWatcher::CreateTextMessagePermissionWatcher(
    qint64 roomId, bool isInDiscussion, TextMessageType textMessageType, qint64 userId,
    Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
    , m_isInDiscussion(isInDiscussion)
    , m_textMessageType(textMessageType)
{
    update();
}

Permission CreateTextMessagePermissionWatcher::decide(qint64 roomId, bool isInDiscussion,
                                                      TextMessageType textMessageType,
                                                      qint64 userId, Engine *engine)
{
    // An empty result means that the type raises no objection, not that the message is granted.
    if (auto denial = MessageRuleSteps::typedCreationDenial(textMessageType, roomId, isInDiscussion,
                                                            userId, engine))
        return *denial;
    return MessageRuleSteps::grantedIf(
        effectiveRoomPermissions(userId, roomId, engine).canSendTextMessagesIn(isInDiscussion));
}

CreateTextMessagePermissionWatcher *CreateTextMessagePermissionWatcher::clone(QObject *parent) const
{
    // The type is passed on explicitly, since the shorter constructor would turn the copy into a
    // watcher for regular messages.
    return new CreateTextMessagePermissionWatcher(m_roomId, m_isInDiscussion, m_textMessageType,
                                                  userId(), engine(), parent);
}

Permission CreateTextMessagePermissionWatcher::determinePermission() const
{
    return decide(m_roomId, m_isInDiscussion, m_textMessageType, userId(), engine());
}
