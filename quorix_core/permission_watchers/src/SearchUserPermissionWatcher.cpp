#include "SearchUserPermissionWatcher.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission SearchUserPermissionWatcher::decide(qint64 userId, Engine *engine)
{
    const auto found = findActiveUser(engine, userId);
    if (found.denial)
        return *found.denial;
    const User &user = found.user;
    if (user.isAdmin())
        return Permission::granted();
    // The server-wide set on purpose: personal rights do not open the search.
    const GlobalPermissions basic = engine->serverPropertyEngine()->basicGlobalPermissions();
    if (basic.canCreatePrivateRoom() == PermissionState::Granted
        || basic.canCreatePublicRoom() == PermissionState::Granted)
        return Permission::granted();
    return Permission::denied(QStringLiteral("Denied in PermissionConfig."));
}
