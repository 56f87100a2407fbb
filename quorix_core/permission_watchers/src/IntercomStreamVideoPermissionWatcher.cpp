#include "IntercomStreamVideoPermissionWatcher.h"

IntercomStreamVideoPermissionWatcher::IntercomStreamVideoPermissionWatcher(qint64 roomId,
                                                                           qint64 userId,
                                                                           Engine *engine,
                                                                           QObject *parent)
    : SingleRoomRightRule(roomId, userId, engine, parent)
{
    update();
}

Permission IntercomStreamVideoPermissionWatcher::decide(qint64 roomId, qint64 userId,
                                                        Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomStreamVideo,
                                                           roomId, userId, engine);
}
