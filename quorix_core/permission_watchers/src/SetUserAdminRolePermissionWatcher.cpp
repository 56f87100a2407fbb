#include "SetUserAdminRolePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

Permission SetUserAdminRolePermissionWatcher::decide(qint64 targetUserId, bool isAdmin,
                                                     qint64 userId, Engine *engine)
{
    const auto found = findTargetOfAdministrator(
        engine, targetUserId, userId,
        QStringLiteral("You can't enable or disable the admin role for yourself."));
    if (found.denial)
        return *found.denial;
    const User &target = found.user;
    if (target.isAdmin() == isAdmin) {
        // Clients show this text as it always was, two blanks included.
        return Permission::denied(QStringLiteral("The user already is ")
                                  + (isAdmin ? QString() : QStringLiteral("not"))
                                  + QStringLiteral(" admin"));
    }
    return Permission::granted();
}
