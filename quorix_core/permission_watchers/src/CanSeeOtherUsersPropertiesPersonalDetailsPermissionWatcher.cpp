/*
 * Grants to active administrators at once and leaves other users to one global right. No target
 * user takes part, so one answer covers all profiles. The static decide() holds the rule, and
 * determinePermission() feeds it the watcher's own user and engine.
 */
#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::
    CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(qint64 userId, Engine *engine,
                                                               QObject *parent)
    : PermissionWatcher(userId, engine, parent)
{
    update();
}

Permission CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::decide(qint64 userId,
                                                                              Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    // The right is passed as a pointer to the GlobalPermissions getter, so the shared helper does
    // the lookup and this rule just names what to read.
    return Permission(
        isGlobalRightGranted(userId, engine,
                             &GlobalPermissions::canSeeOtherUsersPropertiesPersonalDetails),
        QString());
}

CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher *
CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::clone(QObject *parent) const
{
    return new CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(userId(), engine(),
                                                                          parent);
}

Permission CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher::determinePermission() const
{
    return decide(userId(), engine());
}
