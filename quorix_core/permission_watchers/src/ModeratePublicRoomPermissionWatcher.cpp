/*
 * Decides whether a user may moderate a public room, using fresh lookups of user, room and
 * membership on every call. The static decide() holds the whole rule, and the watcher feeds it the
 * stored ids on construction and on each update(). The first check that fails supplies the denial
 * reason.
 */
#include "ModeratePublicRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

ModeratePublicRoomPermissionWatcher::ModeratePublicRoomPermissionWatcher(qint64 roomId,
                                                                         qint64 userId,
                                                                         Engine *engine,
                                                                         QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    update();
}

Permission ModeratePublicRoomPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    const User user = findUser(engine, userId);
    const Room room = findRoom(engine, roomId);
    if (const auto denial = inactiveUserOrMissingRoomDenial(user, userId, room, roomId))
        return *denial;
    const UserToRoomRelation membership = findMembership(engine, userId, roomId);
    // Applies to administrators too, since their flag is read only further down. It also precedes
    // the type test, so an outsider asking about a private room is told of the missing membership,
    // not of the wrong type.
    if (membership.isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("The meeting room type expected."));
    if (membership.properties().isModerator() || ::isUserActiveAdmin(user))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Moderator or admin rights required"));
}

ModeratePublicRoomPermissionWatcher *
ModeratePublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new ModeratePublicRoomPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission ModeratePublicRoomPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}
