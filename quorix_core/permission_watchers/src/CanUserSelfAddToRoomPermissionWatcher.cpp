#include "CanUserSelfAddToRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CanUserSelfAddToRoomPermissionWatcher::decide(qint64 roomId, qint64 userId,
                                                         Engine *engine)
{
    return decideSelfMembershipChange(
        findRoom(engine, roomId), roomId, [&] { return ::isUserActiveAdmin(userId, engine); },
        &RoomProperties::canUserSelfAddToThisRoom);
}
