/*
 * Puts three checks in front of the rule for creating a public room: the room exists, it is
 * public, and the user has a membership in it. The first failure gives its own text; when all
 * pass, the base class's decide() has the last word.
 */
#include "ClonePublicRoomPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "impl/RuleSteps.h"

using namespace permission_watchers_impl;

ClonePublicRoomPermissionWatcher::ClonePublicRoomPermissionWatcher(qint64 roomId, qint64 userId,
                                                                   Engine *engine, QObject *parent)
    : CreatePublicRoomPermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    // The base part decided on creation alone; this answer is the one that
    // stands.
    update();
}

Permission ClonePublicRoomPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    const Room room = findRoom(engine, roomId);
    if (room.isNull())
        return Permission::denied(roomNotFoundText(roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("Only Public room can be cloned"));
    // Administrators get no exemption here: one who is not a member is denied before the creation
    // rule could grant him.
    if (findMembership(engine, userId, roomId).isNull())
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    return CreatePublicRoomPermissionWatcher::decide(userId, engine);
}

ClonePublicRoomPermissionWatcher *ClonePublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new ClonePublicRoomPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission ClonePublicRoomPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}
