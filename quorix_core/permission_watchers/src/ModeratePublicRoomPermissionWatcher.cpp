#include "ModeratePublicRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission ModeratePublicRoomPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    const auto found = findActiveUserAndRoom(engine, userId, roomId);
    if (found.denial)
        return *found.denial;
    const User &user = found.user;
    const Room &room = found.room;
    const UserToRoomRelation membership = findMembership(engine, userId, roomId);
    if (membership.isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("The meeting room type expected."));
    if (membership.properties().isModerator() || ::isUserActiveAdmin(user))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Moderator or admin rights required"));
}
