#include "ClonePublicRoomPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission ClonePublicRoomPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    const Room room = findRoom(engine, roomId);
    if (room.isNull())
        return Permission::denied(roomNotFoundText(roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("Only Public room can be cloned"));
    if (findMembership(engine, userId, roomId).isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    return CreatePublicRoomPermissionWatcher::decide(userId, engine);
}
