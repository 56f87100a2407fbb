#include "CanCallPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

namespace {

bool canListenAndTalk(qint64 userId, qint64 roomId, Engine *engine)
{
    const RoomPermissions rights = effectiveRoomPermissions(userId, roomId, engine);
    return isGranted(rights.canIntercomListen()) && isGranted(rights.canIntercomTalk());
}

} // namespace

Permission CanCallPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    if (!canListenAndTalk(userId, roomId, engine))
        return Permission::denied();
    const Room room = findRoom(engine, roomId);
    if (room.isNull())
        return Permission::denied();
    // In a public room only the caller's rights count.
    if (room.roomType() == RoomType::Private) {
        const UserToRoomRelationList members
            = engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(roomId);
        for (const UserToRoomRelation &member : members) {
            if (member.userId() != userId && !canListenAndTalk(member.userId(), roomId, engine))
                return Permission::denied();
        }
    }
    return Permission::granted();
}
