/*
 * Answers for a list of rooms by putting each in turn to the single-room rule, and passes on the
 * first refusal with its reason unchanged.
 */
#include "AddUserToPublicRoomsPermissionWatcher.h"

#include "AddUserToPublicRoomPermissionWatcher.h"

AddUserToPublicRoomsPermissionWatcher::AddUserToPublicRoomsPermissionWatcher(
    qint64 targetUserId, const QList<qint64> &roomIds, qint64 userId, Engine *engine,
    QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
    , m_roomIds(roomIds)
{
    // Has to come after the member initialisers, since the decision reads the target and the room
    // list.
    update();
}

Permission AddUserToPublicRoomsPermissionWatcher::decide(qint64 targetUserId,
                                                         const QList<qint64> &roomIds,
                                                         qint64 userId, Engine *engine)
{
    // With rooms 3, 5 and 8, where 5 is refused, the answer is the one for room 5 and room 8 is
    // not asked. An empty list skips the loop and is granted.
    for (const qint64 roomId : roomIds) {
        Permission permission
            = AddUserToPublicRoomPermissionWatcher::decide(targetUserId, roomId, userId, engine);
        if (!permission.isGranted())
            return permission;
    }
    return Permission::granted();
}

AddUserToPublicRoomsPermissionWatcher *
AddUserToPublicRoomsPermissionWatcher::clone(QObject *parent) const
{
    return new AddUserToPublicRoomsPermissionWatcher(m_targetUserId, m_roomIds, userId(), engine(),
                                                     parent);
}

Permission AddUserToPublicRoomsPermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, m_roomIds, userId(), engine());
}
