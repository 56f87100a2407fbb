#include "ShareScreenPermissionWatcher.h"

ShareScreenPermissionWatcher::ShareScreenPermissionWatcher(qint64 roomId, qint64 userId,
                                                           Engine *engine, QObject *parent)
    : SingleRoomRightRule(roomId, userId, engine, parent)
{
    update();
}

Permission ShareScreenPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canShareScreen, roomId,
                                                           userId, engine);
}
