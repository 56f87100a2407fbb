/*
 * Decides the speaking right by passing the canIntercomTalk getter to the shared single-room rule.
 */
#include "IntercomTalkPermissionWatcher.h"

Permission IntercomTalkPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomTalk,
                                                           roomId, userId, engine);
}
