#include "CanRenewWebApiAccessTokenPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission CanRenewWebApiAccessTokenPermissionWatcher::decide(qint64 targetUserId, qint64 userId,
                                                              Engine *engine)
{
    if (const auto opening = adminForAnyoneOrSelfOnly(targetUserId, userId, engine))
        return *opening;
    return Permission(
        isGlobalRightGranted(userId, engine, &GlobalPermissions::canRenewWebApiAccessToken),
        QString());
}
