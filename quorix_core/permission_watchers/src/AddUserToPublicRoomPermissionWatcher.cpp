/*
 * Decides in two stages whether a user may bring a target into a public room: first the acting
 * user's own right, then the state of the target, the room and the membership. The static decide()
 * holds the whole rule and needs no watcher object, so other rules can call it directly. An
 * instance keeps the ids and feeds them to it through determinePermission().
 */
#include "AddUserToPublicRoomPermissionWatcher.h"

#include "CanUserSelfAddToRoomPermissionWatcher.h"
#include "EffectivePermissions.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

AddUserToPublicRoomPermissionWatcher::AddUserToPublicRoomPermissionWatcher(
    qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
    , m_roomId(roomId)
{
    // Stands in this constructor's body because only here are the ids set and does a virtual call
    // reach this class's determinePermission(); neither holds yet in the base constructor.
    update();
}

Permission AddUserToPublicRoomPermissionWatcher::decide(qint64 targetUserId, qint64 roomId,
                                                        qint64 userId, Engine *engine)
{
    if (!ModeratePublicRoomPermissionWatcher::decide(roomId, userId, engine).isGranted()) {
        // The right to join by oneself is no right to bring others in; an
        // active administrator passes that test whoever he adds.
        const bool selfAddCounts = targetUserId == userId || ::isUserActiveAdmin(userId, engine);
        // If user 7, neither moderator nor administrator, adds user 9, the answer is a denial
        // here; if he adds himself, the self-add rule decides.
        if (!selfAddCounts
            || !CanUserSelfAddToRoomPermissionWatcher::decide(roomId, userId, engine).isGranted())
            return Permission::denied();
    }
    // These checks follow the test of rights, so a user without the right gets the plain denial
    // and no reason about target or room.
    if (findUser(engine, targetUserId).isNull())
        return Permission::denied(QStringLiteral("User is not exists"));
    const Room room = findRoom(engine, roomId);
    if (room.isNull())
        return Permission::denied(QStringLiteral("Room is not exists"));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("RoomType is not Public"));
    if (!findMembership(engine, targetUserId, roomId).isNull())
        return Permission::denied(QStringLiteral("User is already in Room"));
    return Permission::granted();
}

AddUserToPublicRoomPermissionWatcher *
AddUserToPublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new AddUserToPublicRoomPermissionWatcher(m_targetUserId, m_roomId, userId(), engine(),
                                                    parent);
}

Permission AddUserToPublicRoomPermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, m_roomId, userId(), engine());
}
