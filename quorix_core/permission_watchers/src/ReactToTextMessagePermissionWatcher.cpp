/*
 * Decides whether a user may react to a text message with an emoji. The static decide() finds the
 * message, takes its room, and reads one of two room rights depending on where the message stands.
 * The watcher repeats this with its stored ids on every update().
 */
#include "ReactToTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

ReactToTextMessagePermissionWatcher::ReactToTextMessagePermissionWatcher(qint64 textMessageId,
                                                                         qint64 userId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_textMessageId(textMessageId)
{
    update();
}

Permission ReactToTextMessagePermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                       Engine *engine)
{
    const auto found = MessageRuleSteps::findTextMessage(textMessageId, engine);
    // Must come first, since the message supplies the room id for the rights below.
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    // Needs no membership check of its own: a non-member gets the all-denied set here.
    const RoomPermissions rights = effectiveRoomPermissions(userId, message.roomId(), engine);
    // A user with the main-thread right alone can react there but is refused on a discussion
    // message.
    return MessageRuleSteps::grantedIf(message.isInDiscussion()
                                           ? rights.canReactToTextMessagesWithEmojiInDiscussion()
                                           : rights.canReactToTextMessagesWithEmojiInMainThread());
}

ReactToTextMessagePermissionWatcher *
ReactToTextMessagePermissionWatcher::clone(QObject *parent) const
{
    return new ReactToTextMessagePermissionWatcher(m_textMessageId, userId(), engine(), parent);
}

Permission ReactToTextMessagePermissionWatcher::determinePermission() const
{
    return decide(m_textMessageId, userId(), engine());
}
