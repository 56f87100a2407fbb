#include "RemoveUserFromPublicRoomPermissionWatcher.h"

#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "UserToRoomRelationEngine.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

RemoveUserFromPublicRoomPermissionWatcher::RemoveUserFromPublicRoomPermissionWatcher(
    qint64 targetUserId, qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_targetUserId(targetUserId)
    , m_roomId(roomId)
{
    update();
}

Permission RemoveUserFromPublicRoomPermissionWatcher::decide(qint64 targetUserId, qint64 roomId,
                                                             qint64 userId, Engine *engine)
{
    if (targetUserId != userId
        && !ModeratePublicRoomPermissionWatcher::decide(roomId, userId, engine).isGranted())
        return Permission::denied();
    const UserToRoomRelation target = findMembership(engine, targetUserId, roomId);
    if (target.isNull())
        return Permission::denied(userToRoomRelationNotFoundText(targetUserId, roomId));
    if (target.properties().isModerator()
        && engine->userToRoomRelationEngine()->moderatorUserIdsByRoomId(roomId).size() < 2)
        return Permission::denied(
            QStringLiteral("Removing last Moderator from Public Room is forbidden"));
    if (targetUserId == userId
        && !CanUserSelfRemoveFromRoomPermissionWatcher::decide(roomId, userId, engine).isGranted())
        return Permission::denied();
    return Permission::granted();
}

RemoveUserFromPublicRoomPermissionWatcher *
RemoveUserFromPublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new RemoveUserFromPublicRoomPermissionWatcher(m_targetUserId, m_roomId, userId(),
                                                         engine(), parent);
}

Permission RemoveUserFromPublicRoomPermissionWatcher::determinePermission() const
{
    return decide(m_targetUserId, m_roomId, userId(), engine());
}
