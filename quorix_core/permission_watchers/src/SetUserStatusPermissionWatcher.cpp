/*
 * Decides whether an account may move to a new status, going from the cheapest test to the most
 * specific. The role and self tests need no target, so the target is looked up only once both have
 * passed. The status it has at that moment must then satisfy both the caller's list and the
 * transition rules of UserStatus. The watcher keeps the three request parameters and passes them
 * to decide() at each evaluation.
 */
#include "SetUserStatusPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

SetUserStatusPermissionWatcher::SetUserStatusPermissionWatcher(
    qint64 targetUserId, const QList<UserStatus> &allowedCurrentStatuses, UserStatus newStatus,
    qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
    , m_allowedCurrentStatuses(allowedCurrentStatuses)
    , m_newStatus(newStatus)
{
    update();
}

Permission SetUserStatusPermissionWatcher::decide(qint64 targetUserId,
                                                  const QList<UserStatus> &allowedCurrentStatuses,
                                                  UserStatus newStatus, qint64 userId,
                                                  Engine *engine)
{
    if (!::isUserActiveAdmin(userId, engine))
        return Permission::denied();
    // Holds for administrators too, since only they get this far.
    if (targetUserId == userId)
        return Permission::denied(QStringLiteral("You can't set user status for yourself."));
    const User target = findUser(engine, targetUserId);
    if (target.isNull())
        return Permission::denied(userNotFoundText(targetUserId));
    const UserStatus currentStatus = target.status();
    // The list narrows the request independently of the transition rules: a current status outside
    // it is denied even if the transition itself would be allowed. An empty list therefore denies
    // every target.
    if (!allowedCurrentStatuses.contains(currentStatus))
        return Permission::denied(QStringLiteral("Wrong current UserStatus: ")
                                  + currentStatus.name());
    // Being in the list is not enough; the step from the current status to the new one must be
    // allowed as well.
    if (!currentStatus.isTransitionAllowed(newStatus.value())) {
        return Permission::denied(QStringLiteral("Wrong user status transition for user ")
                                  + target.displayName() + QStringLiteral(": from ")
                                  + currentStatus.name() + QStringLiteral(" to ")
                                  + newStatus.name());
    }
    return Permission::granted();
}

SetUserStatusPermissionWatcher *SetUserStatusPermissionWatcher::clone(QObject *parent) const
{
    return new SetUserStatusPermissionWatcher(m_targetUserId, m_allowedCurrentStatuses, m_newStatus,
                                              userId(), engine(), parent);
}

Permission SetUserStatusPermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, m_allowedCurrentStatuses, m_newStatus, userId(), engine());
}
