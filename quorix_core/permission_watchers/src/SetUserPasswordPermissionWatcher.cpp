/*
 * Decides a password change by a chain of tests in which the first match gives the answer. The
 * constructor, determinePermission() and clone() all end in the static decide(), which keeps no
 * state, so the rule can also be asked without building a watcher.
 */
#include "SetUserPasswordPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

SetUserPasswordPermissionWatcher::SetUserPasswordPermissionWatcher(qint64 targetUserId,
                                                                   qint64 userId, Engine *engine,
                                                                   QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
{
    // Runs in this body because determinePermission() reads m_targetUserId, which is not set while
    // the base is being built.
    update();
}

Permission SetUserPasswordPermissionWatcher::decide(qint64 targetUserId, qint64 userId,
                                                    Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    if (targetUserId != userId)
        return Permission::denied();
    const User user = findUser(engine, userId);
    if (user.isNull())
        return Permission::denied();
    // Tested before the global right, so a user who must change his password may do so even where
    // canChangePassword is not granted.
    if (user.properties().isUserForcedToChangeItsPassword())
        return Permission::granted();
    return Permission(isGlobalRightGranted(userId, engine, &GlobalPermissions::canChangePassword),
                      QString());
}

SetUserPasswordPermissionWatcher *SetUserPasswordPermissionWatcher::clone(QObject *parent) const
{
    return new SetUserPasswordPermissionWatcher(m_targetUserId, userId(), engine(), parent);
}

Permission SetUserPasswordPermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, userId(), engine());
}
