#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CanUserSelfRemoveFromRoomPermissionWatcher::decide(qint64 roomId, qint64 userId,
                                                              Engine *engine)
{
    return decideSelfMembershipChange(
        findRoom(engine, roomId), roomId,
        [&] {
            return ::isRoomModerator(userId, roomId, engine) || ::isUserActiveAdmin(userId, engine);
        },
        &RoomProperties::canUserSelfRemoveFromThisRoom);
}
