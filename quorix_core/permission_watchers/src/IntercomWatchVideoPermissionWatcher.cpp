#include "IntercomWatchVideoPermissionWatcher.h"

IntercomWatchVideoPermissionWatcher::IntercomWatchVideoPermissionWatcher(qint64 roomId,
                                                                         qint64 userId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : SingleRoomRightRule(roomId, userId, engine, parent)
{
    update();
}

Permission IntercomWatchVideoPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomWatchVideo,
                                                           roomId, userId, engine);
}
