#include "CreatePublicRoomPermissionWatcher.h"

#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CreatePublicRoomPermissionWatcher::decide(qint64 userId, Engine *engine)
{
    const auto found
        = findActiveUser(engine, userId, QStringLiteral("User status must be active."));
    if (found.denial)
        return *found.denial;
    const User &user = found.user;
    if (user.isAdmin())
        return Permission::granted();
    if (isGlobalRightGranted(userId, engine, &GlobalPermissions::canCreatePublicRoom))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Denied by permission settings."));
}
