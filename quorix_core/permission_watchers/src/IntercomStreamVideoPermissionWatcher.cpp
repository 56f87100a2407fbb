/*
 * Decides the right to send camera video by passing the canIntercomStreamVideo getter to the
 * shared single-room rule.
 */
#include "IntercomStreamVideoPermissionWatcher.h"

Permission IntercomStreamVideoPermissionWatcher::decide(qint64 roomId, qint64 userId,
                                                        Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomStreamVideo,
                                                           roomId, userId, engine);
}
