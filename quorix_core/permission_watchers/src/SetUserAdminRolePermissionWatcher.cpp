#include "SetUserAdminRolePermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

SetUserAdminRolePermissionWatcher::SetUserAdminRolePermissionWatcher(qint64 targetUserId,
                                                                     bool isAdmin, qint64 userId,
                                                                     Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
    , m_isAdmin(isAdmin)
{
    update();
}

Permission SetUserAdminRolePermissionWatcher::decide(qint64 targetUserId, bool isAdmin,
                                                     qint64 userId, Engine *engine)
{
    if (!::isUserActiveAdmin(userId, engine))
        return Permission::denied();
    if (targetUserId == userId) {
        return Permission::denied(
            QStringLiteral("You can't enable or disable the admin role for yourself."));
    }
    const User target = findUser(engine, targetUserId);
    if (target.isNull())
        return Permission::denied(userNotFoundText(targetUserId));
    if (target.isAdmin() == isAdmin) {
        // Clients show this text as it always was, two blanks included.
        return Permission::denied(QStringLiteral("The user already is ")
                                  + (isAdmin ? QString() : QStringLiteral("not"))
                                  + QStringLiteral(" admin"));
    }
    return Permission::granted();
}

SetUserAdminRolePermissionWatcher *SetUserAdminRolePermissionWatcher::clone(QObject *parent) const
{
    return new SetUserAdminRolePermissionWatcher(m_targetUserId, m_isAdmin, userId(), engine(),
                                                 parent);
}

Permission SetUserAdminRolePermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, m_isAdmin, userId(), engine());
}
