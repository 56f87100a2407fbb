#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::decide(qint64 userId,
                                                                              Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    return Permission(
        isGlobalRightGranted(userId, engine,
                             &GlobalPermissions::canSeeOtherUsersPropertiesPersonalDetails),
        QString());
}
