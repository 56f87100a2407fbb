#include "AdminActionPermissionWatcher.h"

#include "EffectivePermissions.h"

Permission AdminActionPermissionWatcher::decide(qint64 userId, Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Admin rights required"));
}
