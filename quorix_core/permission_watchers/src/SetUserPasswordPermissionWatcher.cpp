#include "SetUserPasswordPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission SetUserPasswordPermissionWatcher::decide(qint64 targetUserId, qint64 userId,
                                                    Engine *engine)
{
    if (const auto opening = adminForAnyoneOrSelfOnly(targetUserId, userId, engine))
        return *opening;
    const User user = findUser(engine, userId);
    if (user.isNull())
        return Permission::denied();
    if (user.properties().isUserForcedToChangeItsPassword())
        return Permission::granted();
    return Permission(isGlobalRightGranted(userId, engine, &GlobalPermissions::canChangePassword),
                      QString());
}
