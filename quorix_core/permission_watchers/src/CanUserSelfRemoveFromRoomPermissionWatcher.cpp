/*
 * Decides on leaving through the helper that also serves joining, but with a wider exemption and
 * the room's self-removal property.
 */
#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

CanUserSelfRemoveFromRoomPermissionWatcher::CanUserSelfRemoveFromRoomPermissionWatcher(
    qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    update();
}

Permission CanUserSelfRemoveFromRoomPermissionWatcher::decide(qint64 roomId, qint64 userId,
                                                              Engine *engine)
{
    return decideSelfMembershipChange(
        findRoom(engine, roomId), roomId,
        [&] {
            // Either role is enough. The moderator check depends on this room and comes first; the
            // administrator check, which takes no room, runs only when the first one fails.
            return ::isRoomModerator(userId, roomId, engine) || ::isUserActiveAdmin(userId, engine);
        },
        &RoomProperties::canUserSelfRemoveFromThisRoom);
}

CanUserSelfRemoveFromRoomPermissionWatcher *
CanUserSelfRemoveFromRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CanUserSelfRemoveFromRoomPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission CanUserSelfRemoveFromRoomPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}
