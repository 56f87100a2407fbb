/*
 * Runs a chain of checks in which the first match ends the decision. Asking for oneself and an
 * inactive user are turned down first, then an unknown partner, and these apply to administrators
 * as well. Other users need the global right and, with a named partner, must not share a private
 * room with him already.
 */
#include "CreatePrivateRoomPermissionWatcher.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

CreatePrivateRoomPermissionWatcher::CreatePrivateRoomPermissionWatcher(qint64 otherUserId,
                                                                       qint64 userId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_otherUserId(otherUserId)
{
    update();
}

Permission CreatePrivateRoomPermissionWatcher::decide(qint64 otherUserId, qint64 userId,
                                                      Engine *engine)
{
    if (otherUserId == userId)
        return Permission::denied(QStringLiteral("Private chat with yourself"));
    const User user = findUser(engine, userId);
    // A set denial ends the decision here, ahead of isAdmin(), so an inactive administrator gets
    // no grant.
    if (const auto denial = inactiveUserDenial(user, userId, userStatusMustBeActiveText()))
        return *denial;
    // The engine refuses a room with a user who does not exist; granting it
    // would report a creation that never happens.
    if (otherUserId != -1 && findUser(engine, otherUserId).isNull())
        return Permission::denied(userNotFoundText(otherUserId));
    if (user.isAdmin())
        return Permission::granted();
    if (!isGlobalRightGranted(userId, engine, &GlobalPermissions::canCreatePrivateRoom))
        return Permission::denied();
    // With -1 there is no pair to search for, so the right alone is enough. For users 4 and 9 the
    // room lookup below decides.
    if (otherUserId == -1)
        return Permission::granted();
    // Two users share at most one private room.
    return Permission(engine->roomEngine()->findPrivateRoom(userId, otherUserId).isNull(),
                      QString());
}

CreatePrivateRoomPermissionWatcher *CreatePrivateRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CreatePrivateRoomPermissionWatcher(m_otherUserId, userId(), engine(), parent);
}

Permission CreatePrivateRoomPermissionWatcher::determinePermission() const
{
    return decide(m_otherUserId, userId(), engine());
}
