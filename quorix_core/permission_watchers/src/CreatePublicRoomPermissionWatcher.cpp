/*
 * Turns down an inactive user first, then grants to an administrator or a holder of the global
 * right, and denies the rest with a text. ClonePublicRoomPermissionWatcher ends its own rule with
 * this decide().
 */
#include "CreatePublicRoomPermissionWatcher.h"

#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

CreatePublicRoomPermissionWatcher::CreatePublicRoomPermissionWatcher(qint64 userId, Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(userId, engine, parent)
{
    // In a derived object this runs while the base part is being built, so a virtual call reaches
    // this class's determinePermission(), not the derived one.
    update();
}

Permission CreatePublicRoomPermissionWatcher::decide(qint64 userId, Engine *engine)
{
    const User user = findUser(engine, userId);
    if (const auto denial
        = inactiveUserDenial(user, userId, QStringLiteral("User status must be active.")))
        return *denial;
    if (user.isAdmin())
        return Permission::granted();
    if (isGlobalRightGranted(userId, engine, &GlobalPermissions::canCreatePublicRoom))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Denied by permission settings."));
}

CreatePublicRoomPermissionWatcher *CreatePublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CreatePublicRoomPermissionWatcher(userId(), engine(), parent);
}

Permission CreatePublicRoomPermissionWatcher::determinePermission() const
{
    return decide(userId(), engine());
}
