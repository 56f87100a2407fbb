/*
 * Decides the viewing right by passing the canIntercomWatchVideo getter to the shared single-room
 * rule.
 */
#include "IntercomWatchVideoPermissionWatcher.h"

Permission IntercomWatchVideoPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomWatchVideo,
                                                           roomId, userId, engine);
}
