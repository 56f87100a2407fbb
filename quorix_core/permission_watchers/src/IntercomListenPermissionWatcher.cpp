#include "IntercomListenPermissionWatcher.h"

IntercomListenPermissionWatcher::IntercomListenPermissionWatcher(qint64 roomId, qint64 userId,
                                                                 Engine *engine, QObject *parent)
    : SingleRoomRightRule(roomId, userId, engine, parent)
{
    update();
}

Permission IntercomListenPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomListen,
                                                           roomId, userId, engine);
}
