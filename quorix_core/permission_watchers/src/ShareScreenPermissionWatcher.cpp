/*
 * Answers for one room right, canShareScreen, by handing its member pointer to the shared
 * single-right decision.
 */
#include "ShareScreenPermissionWatcher.h"

Permission ShareScreenPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canShareScreen, roomId,
                                                           userId, engine);
}
