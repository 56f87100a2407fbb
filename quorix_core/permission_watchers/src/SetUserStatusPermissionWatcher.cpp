#include "SetUserStatusPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission SetUserStatusPermissionWatcher::decide(qint64 targetUserId,
                                                  const QList<UserStatus> &allowedCurrentStatuses,
                                                  UserStatus newStatus, qint64 userId,
                                                  Engine *engine)
{
    const auto found = findTargetOfAdministrator(
        engine, targetUserId, userId, QStringLiteral("You can't set user status for yourself."));
    if (found.denial)
        return *found.denial;
    const User &target = found.user;
    const UserStatus currentStatus = target.status();
    if (!allowedCurrentStatuses.contains(currentStatus))
        return Permission::denied(QStringLiteral("Wrong current UserStatus: ")
                                  + currentStatus.name());
    if (!currentStatus.isTransitionAllowed(newStatus.value())) {
        return Permission::denied(QStringLiteral("Wrong user status transition for user ")
                                  + target.displayName() + QStringLiteral(": from ")
                                  + currentStatus.name() + QStringLiteral(" to ")
                                  + newStatus.name());
    }
    return Permission::granted();
}
