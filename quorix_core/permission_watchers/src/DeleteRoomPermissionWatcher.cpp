#include "DeleteRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission DeleteRoomPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    const auto found = findActiveUserAndRoom(engine, userId, roomId);
    if (found.denial)
        return *found.denial;
    const User &user = found.user;
    const Room &room = found.room;
    if (::isUserActiveAdmin(user))
        return Permission::granted();
    const UserToRoomRelation membership = findMembership(engine, userId, roomId);
    if (membership.isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    if (room.roomType() == RoomType::Private)
        return Permission::granted();
    if (membership.properties().isModerator())
        return Permission::granted();
    return Permission::denied(QStringLiteral("Unhandled RoomType:") + room.roomType().name());
}
