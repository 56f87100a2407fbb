/*
 * Hands the decision to the shared single-right rule, picking canSendNudge as the room right.
 */
#include "CanSendNudgePermissionWatcher.h"

Permission CanSendNudgePermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canSendNudge, roomId,
                                                           userId, engine);
}
