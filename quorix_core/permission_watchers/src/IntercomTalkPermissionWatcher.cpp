#include "IntercomTalkPermissionWatcher.h"

IntercomTalkPermissionWatcher::IntercomTalkPermissionWatcher(qint64 roomId, qint64 userId,
                                                             Engine *engine, QObject *parent)
    : SingleRoomRightRule(roomId, userId, engine, parent)
{
    update();
}

Permission IntercomTalkPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    return permission_watchers_impl::decideSingleRoomRight(&RoomPermissions::canIntercomTalk,
                                                           roomId, userId, engine);
}
