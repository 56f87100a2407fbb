/*
 * Finds the room and passes it to the shared rule for joining and leaving, together with who is
 * exempt and which room property allows it for the rest. Leaving uses the same helper with other
 * arguments.
 */
#include "CanUserSelfAddToRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

CanUserSelfAddToRoomPermissionWatcher::CanUserSelfAddToRoomPermissionWatcher(qint64 roomId,
                                                                             qint64 userId,
                                                                             Engine *engine,
                                                                             QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    update();
}

Permission CanUserSelfAddToRoomPermissionWatcher::decide(qint64 roomId, qint64 userId,
                                                         Engine *engine)
{
    // The administrator check goes in as a callable, so the helper chooses if and when to run it.
    // It captures by reference and must not outlive this call.
    return decideSelfMembershipChange(
        findRoom(engine, roomId), roomId, [&] { return ::isUserActiveAdmin(userId, engine); },
        &RoomProperties::canUserSelfAddToThisRoom);
}

CanUserSelfAddToRoomPermissionWatcher *
CanUserSelfAddToRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CanUserSelfAddToRoomPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission CanUserSelfAddToRoomPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}
