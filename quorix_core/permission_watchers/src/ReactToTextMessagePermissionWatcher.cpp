#include "ReactToTextMessagePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission ReactToTextMessagePermissionWatcher::decide(qint64 textMessageId, qint64 userId,
                                                       Engine *engine)
{
    const auto found = findTextMessage(engine, textMessageId);
    if (found.denial)
        return *found.denial;
    const TextMessage &message = found.textMessage;
    const RoomPermissions rights = effectiveRoomPermissions(userId, message.roomId(), engine);
    return grantedIf(message.isInDiscussion()
                         ? rights.canReactToTextMessagesWithEmojiInDiscussion()
                         : rights.canReactToTextMessagesWithEmojiInMainThread());
}
