#include "SetPublicRoomModeratorPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserToRoomRelationEngine.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

SetPublicRoomModeratorPermissionWatcher::SetPublicRoomModeratorPermissionWatcher(
    qint64 roomId, qint64 targetUserId, bool isModerator, qint64 userId, Engine *engine,
    QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
    , m_targetUserId(targetUserId)
    , m_isModerator(isModerator)
{
    update();
}

Permission SetPublicRoomModeratorPermissionWatcher::decide(qint64 roomId, qint64 targetUserId,
                                                           bool isModerator, qint64 userId,
                                                           Engine *engine)
{
    const UserToRoomRelation membership = findMembership(engine, userId, roomId);
    if (membership.isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    if (!membership.properties().isModerator() && !::isUserActiveAdmin(userId, engine))
        return Permission::denied(QStringLiteral("Room moderator or Admin privilege required"));
    const Room room = findRoom(engine, roomId);
    if (room.isNull())
        return Permission::denied(roomNotFoundText(roomId));
    if (room.roomType() == RoomType::Private)
        return Permission::denied(QStringLiteral("Cannot set moderator for private room."));
    const UserToRoomRelation target = findMembership(engine, targetUserId, roomId);
    if (target.isNull())
        return Permission::denied(userToRoomRelationNotFoundText(targetUserId, roomId));
    if (target.properties().isModerator() == isModerator) {
        return Permission::denied(isModerator
                                      ? QStringLiteral("The target user is already moderator")
                                      : QStringLiteral("The target user is already not moderator"));
    }
    if (!isModerator) {
        QList<qint64> remaining
            = engine->userToRoomRelationEngine()->moderatorUserIdsByRoomId(roomId);
        remaining.removeAll(targetUserId);
        if (remaining.isEmpty())
            return Permission::denied(
                QStringLiteral("Cannot disable the last moderator in this room."));
    }
    return Permission::granted();
}

SetPublicRoomModeratorPermissionWatcher *
SetPublicRoomModeratorPermissionWatcher::clone(QObject *parent) const
{
    return new SetPublicRoomModeratorPermissionWatcher(m_roomId, m_targetUserId, m_isModerator,
                                                       userId(), engine(), parent);
}

Permission SetPublicRoomModeratorPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, m_targetUserId, m_isModerator, userId(), engine());
}
