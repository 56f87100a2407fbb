/*
 * Three steps decide, and their order matters: an active administrator passes for any target, a
 * different target stops everyone else, and just the user's own token is left to the global right.
 */
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

CanRenewWebApiAccessTokenPermissionWatcher::CanRenewWebApiAccessTokenPermissionWatcher(
    qint64 targetUserId, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
{
    update();
}

Permission CanRenewWebApiAccessTokenPermissionWatcher::decide(qint64 targetUserId, qint64 userId,
                                                              Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    // User 7 asking for target 8 ends here whatever his global rights say; asking for target 7
    // goes on to the right below.
    if (targetUserId != userId)
        return Permission::denied();
    return Permission(
        isGlobalRightGranted(userId, engine, &GlobalPermissions::canRenewWebApiAccessToken),
        QString());
}

CanRenewWebApiAccessTokenPermissionWatcher *
CanRenewWebApiAccessTokenPermissionWatcher::clone(QObject *parent) const
{
    return new CanRenewWebApiAccessTokenPermissionWatcher(m_targetUserId, userId(), engine(),
                                                          parent);
}

Permission CanRenewWebApiAccessTokenPermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, userId(), engine());
}
