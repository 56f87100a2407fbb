#include "CanSendNudgePermissionWatcher.h"

CanSendNudgePermissionWatcher::CanSendNudgePermissionWatcher(qint64 roomId, qint64 userId,
                                                             Engine *engine, QObject *parent)
    : SingleRoomRightRule(roomId, userId, engine, parent)
{
    update();
}

Permission CanSendNudgePermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canSendNudge, roomId,
                                                           userId, engine);
}
