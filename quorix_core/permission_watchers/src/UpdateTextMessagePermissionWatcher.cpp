/*
 * Decides on an edit of a text message, with or without a change of its type. The two public
 * constructors and the short decide() reduce to one form that carries a flag and a type, so both
 * kinds of request follow the same path. That path finds the message, tests the requested type if
 * there is one, and then tests who is asking. The room, thread and author come from the stored
 * message, not from the request.
 */
#include "UpdateTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

// Regular is only a filler here: with the flag false, decide() never reads the type.
UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(qint64 textMessageId,
                                                                       qint64 userId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : UpdateTextMessagePermissionWatcher(textMessageId, false, TextMessageType::Regular, userId,
                                         engine, parent)
{ }

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(
    qint64 textMessageId, TextMessageType newTextMessageType, qint64 userId, Engine *engine,
    QObject *parent)
    : UpdateTextMessagePermissionWatcher(textMessageId, true, newTextMessageType, userId, engine,
                                         parent)
{ }

UpdateTextMessagePermissionWatcher::UpdateTextMessagePermissionWatcher(
    qint64 textMessageId, bool hasNewTextMessageType, TextMessageType newTextMessageType,
    qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_textMessageId(textMessageId)
    , m_hasNewTextMessageType(hasNewTextMessageType)
    , m_newTextMessageType(newTextMessageType)
{
    update();
}

Permission UpdateTextMessagePermissionWatcher::decide(qint64 textMessageId,
                                                      bool hasNewTextMessageType,
                                                      TextMessageType newTextMessageType,
                                                      qint64 userId, Engine *engine)
{
    const auto found = MessageRuleSteps::findTextMessage(textMessageId, engine);
    // A missing message ends the rule before its room or author is read.
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    if (hasNewTextMessageType) {
        // Asking for the type the message already has is denied, even for an administrator,
        // because this test precedes the role tests.
        if (newTextMessageType == message.textMessageType()) {
            return Permission::denied(
                QStringLiteral("Text message is already has the same text message type"));
        }
        // Turning a message into an issue or a meeting needs the same right as creating one there.
        // A denial here is final for moderators and authors alike, while a pass only leads on to
        // the tests below. A change to Regular always passes this step.
        if (auto denial = MessageRuleSteps::typedCreationDenial(
                newTextMessageType, message.roomId(), message.isInDiscussion(), userId, engine))
            return *denial;
    }
    if (MessageRuleSteps::isActiveAdminOrRoomModerator(userId, message.roomId(), engine))
        return Permission::granted();
    if (message.userId() == userId) {
        // The right is chosen by thread: a message in a discussion is tested against the
        // discussion's right, not the one for the main thread.
        return MessageRuleSteps::grantedIf(
            effectiveRoomPermissions(userId, message.roomId(), engine)
                .canEditOrDeleteOwnTextMessagesIn(message.isInDiscussion()));
    }
    return MessageRuleSteps::notTextMessageOwnerDenial();
}

Permission UpdateTextMessagePermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                      Engine *engine)
{
    return decide(textMessageId, false, TextMessageType::Regular, userId, engine);
}

UpdateTextMessagePermissionWatcher *UpdateTextMessagePermissionWatcher::clone(QObject *parent) const
{
    return new UpdateTextMessagePermissionWatcher(m_textMessageId, m_hasNewTextMessageType,
                                                  m_newTextMessageType, userId(), engine(), parent);
}

Permission UpdateTextMessagePermissionWatcher::determinePermission() const
{
    return decide(m_textMessageId, m_hasNewTextMessageType, m_newTextMessageType, userId(),
                  engine());
}
