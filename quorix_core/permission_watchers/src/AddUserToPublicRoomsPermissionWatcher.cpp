#include "AddUserToPublicRoomsPermissionWatcher.h"

#include "AddUserToPublicRoomPermissionWatcher.h"

Permission AddUserToPublicRoomsPermissionWatcher::decide(qint64 targetUserId,
                                                         const QList<qint64> &roomIds,
                                                         qint64 userId, Engine *engine)
{
    for (const qint64 roomId : roomIds) {
        Permission permission
            = AddUserToPublicRoomPermissionWatcher::decide(targetUserId, roomId, userId, engine);
        if (!permission.isGranted())
            return permission;
    }
    return Permission::granted();
}
