#include "CanRenewWebApiAccessTokenPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CanRenewWebApiAccessTokenPermissionWatcher::decide(qint64 targetUserId, qint64 userId,
                                                              Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    if (targetUserId != userId)
        return Permission::denied();
    return Permission(
        isGlobalRightGranted(userId, engine, &GlobalPermissions::canRenewWebApiAccessToken),
        QString());
}
