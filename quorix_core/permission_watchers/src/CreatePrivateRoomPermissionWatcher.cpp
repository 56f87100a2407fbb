#include "CreatePrivateRoomPermissionWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CreatePrivateRoomPermissionWatcher::decide(qint64 otherUserId, qint64 userId,
                                                      Engine *engine)
{
    if (otherUserId == userId)
        return Permission::denied(QStringLiteral("Private chat with yourself"));
    const auto found = findActiveUser(engine, userId);
    if (found.denial)
        return *found.denial;
    const User &user = found.user;
    // The engine refuses a room with a user who does not exist; granting it
    // would report a creation that never happens.
    if (otherUserId != -1 && findUser(engine, otherUserId).isNull())
        return Permission::denied(userNotFoundText(otherUserId));
    if (user.isAdmin())
        return Permission::granted();
    if (!isGlobalRightGranted(userId, engine, &GlobalPermissions::canCreatePrivateRoom))
        return Permission::denied();
    if (otherUserId == -1)
        return Permission::granted();
    // Two users share at most one private room.
    return Permission(engine->roomEngine()->findPrivateRoom(userId, otherUserId).isNull(),
                      QString());
}
