/*
 * Decides the listening right by passing the canIntercomListen getter to the shared single-room
 * rule.
 */
#include "IntercomListenPermissionWatcher.h"

Permission IntercomListenPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomListen,
                                                           roomId, userId, engine);
}
