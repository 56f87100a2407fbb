/*
 * Grants to active administrators and denies everybody else with a fixed text. The rule sits in a
 * static decide() that needs no watcher; the constructor's update() and determinePermission()
 * bring the stored user and engine to it.
 */
#include "AdminActionPermissionWatcher.h"

#include "EffectivePermissions.h"

AdminActionPermissionWatcher::AdminActionPermissionWatcher(qint64 userId, Engine *engine,
                                                           QObject *parent)
    : PermissionWatcher(userId, engine, parent)
{
    update();
}

Permission AdminActionPermissionWatcher::decide(qint64 userId, Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Admin rights required"));
}

AdminActionPermissionWatcher *AdminActionPermissionWatcher::clone(QObject *parent) const
{
    return new AdminActionPermissionWatcher(userId(), engine(), parent);
}

Permission AdminActionPermissionWatcher::determinePermission() const
{
    return decide(userId(), engine());
}
