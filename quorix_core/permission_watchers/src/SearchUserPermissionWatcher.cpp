#include "SearchUserPermissionWatcher.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

SearchUserPermissionWatcher::SearchUserPermissionWatcher(qint64 userId, Engine *engine,
                                                         QObject *parent)
    : PermissionWatcher(userId, engine, parent)
{
    update();
}

Permission SearchUserPermissionWatcher::decide(qint64 userId, Engine *engine)
{
    const User user = findUser(engine, userId);
    if (const auto denial = inactiveUserDenial(user, userId, userStatusMustBeActiveText()))
        return *denial;
    if (user.isAdmin())
        return Permission::granted();
    // The server-wide set on purpose: personal rights do not open the search.
    const GlobalPermissions basic = engine->serverPropertyEngine()->basicGlobalPermissions();
    if (basic.canCreatePrivateRoom() == PermissionState::Granted
        || basic.canCreatePublicRoom() == PermissionState::Granted)
        return Permission::granted();
    return Permission::denied(QStringLiteral("Denied in PermissionConfig."));
}

SearchUserPermissionWatcher *SearchUserPermissionWatcher::clone(QObject *parent) const
{
    return new SearchUserPermissionWatcher(userId(), engine(), parent);
}

Permission SearchUserPermissionWatcher::determinePermission() const
{
    return decide(userId(), engine());
}
