/*
 * Decides on a profile change by looking at the state of the target account first and at the
 * requester second. The constructor evaluates the rule once through update(), and later
 * evaluations go through determinePermission() to the same decide().
 */
#include "UpdateUserProfilePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

UpdateUserProfilePermissionWatcher::UpdateUserProfilePermissionWatcher(qint64 targetUserId,
                                                                       qint64 userId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
{
    update();
}

Permission UpdateUserProfilePermissionWatcher::decide(qint64 targetUserId, qint64 userId,
                                                      Engine *engine)
{
    const User target = findUser(engine, targetUserId);
    // Comes first because a null user has no status to test; it also means that even an
    // administrator gets the not-found text for an unknown id.
    if (target.isNull())
        return Permission::denied(userNotFoundText(targetUserId));
    // Precedes the identity test, so neither the account's owner nor an administrator can change a
    // profile while its deletion is running.
    if (target.status() == UserStatus::DeletionInProgress)
        return Permission::denied(QStringLiteral("User deletion is in progress."));
    if (targetUserId == userId || ::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    return Permission::denied();
}

UpdateUserProfilePermissionWatcher *UpdateUserProfilePermissionWatcher::clone(QObject *parent) const
{
    return new UpdateUserProfilePermissionWatcher(m_targetUserId, userId(), engine(), parent);
}

Permission UpdateUserProfilePermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, userId(), engine());
}
