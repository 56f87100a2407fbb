/*
 * Reads a user's effective rights in one room and turns the right picked by member pointer into a
 * granted or denied answer.
 */
#include "SingleRoomRightRule.h"

#include "EffectivePermissions.h"

namespace permission_watchers_impl {

Permission decideSingleRoomRight(RoomRight right, qint64 roomId, qint64 userId, Engine *engine)
{
    const RoomPermissions rights = effectiveRoomPermissions(userId, roomId, engine);
    if ((rights.*right)() == PermissionState::Granted)
        return Permission::granted();
    return Permission::denied();
}

} // namespace permission_watchers_impl
