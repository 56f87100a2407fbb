/*
 * Decides whether a user may delete a room through a chain of checks in the static decide(), which
 * the watcher reaches from update() by way of determinePermission() with its stored ids. The order
 * of the checks sets the outcome: missing or inactive parties are refused first, then
 * administrators pass, and only then do membership, room type and the moderator flag count.
 */
#include "DeleteRoomPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

DeleteRoomPermissionWatcher::DeleteRoomPermissionWatcher(qint64 roomId, qint64 userId,
                                                         Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    // Cannot move into the base constructor: virtual calls there would not reach this class yet.
    update();
}

Permission DeleteRoomPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    const User user = findUser(engine, userId);
    const Room room = findRoom(engine, roomId);
    if (const auto denial = inactiveUserOrMissingRoomDenial(user, userId, room, roomId))
        return *denial;
    // Stands before the membership lookup, so an active administrator need not belong to the room.
    if (::isUserActiveAdmin(user))
        return Permission::granted();
    const UserToRoomRelation membership = findMembership(engine, userId, roomId);
    if (membership.isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    if (room.roomType() == RoomType::Private)
        return Permission::granted();
    if (membership.properties().isModerator())
        return Permission::granted();
    return Permission::denied(QStringLiteral("Unhandled RoomType:") + room.roomType().name());
}

DeleteRoomPermissionWatcher *DeleteRoomPermissionWatcher::clone(QObject *parent) const
{
    return new DeleteRoomPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission DeleteRoomPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}
