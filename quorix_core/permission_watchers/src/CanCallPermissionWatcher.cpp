/*
 * Decides on a call from the effective room rights to listen and to talk, which must be held
 * together. The caller is tested first, then the room is looked up, and in a private room each
 * other member goes through the same test, so one member lacking either right blocks the call.
 */
#include "CanCallPermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/MessageRuleSteps.h"

using permission_watchers_impl::MessageRuleSteps;

namespace {

bool canListenAndTalk(qint64 userId, qint64 roomId, Engine *engine)
{
    const RoomPermissions rights = effectiveRoomPermissions(userId, roomId, engine);
    return MessageRuleSteps::isGranted(rights.canIntercomListen())
        && MessageRuleSteps::isGranted(rights.canIntercomTalk());
}

} // namespace

CanCallPermissionWatcher::CanCallPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                   QObject *parent)
    : PermissionWatcher(userId, engine, parent)
    , m_roomId(roomId)
{
    // Runs after m_roomId is set, because determinePermission() reads it.
    update();
}

Permission CanCallPermissionWatcher::decide(qint64 roomId, qint64 userId, Engine *engine)
{
    if (!canListenAndTalk(userId, roomId, engine))
        return Permission::denied();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull())
        return Permission::denied();
    // In a public room only the caller's rights count.
    if (room.roomType() == RoomType::Private) {
        const UserToRoomRelationList members
            = engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(roomId);
        for (const UserToRoomRelation &member : members) {
            // The caller passed this test at the top, so he is skipped. With members 3, 5 and 8
            // and caller 5, the rights of 3 and 8 are tested, and the first one lacking a right
            // ends the loop.
            if (member.userId() != userId && !canListenAndTalk(member.userId(), roomId, engine))
                return Permission::denied();
        }
    }
    return Permission::granted();
}

CanCallPermissionWatcher *CanCallPermissionWatcher::clone(QObject *parent) const
{
    return new CanCallPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission CanCallPermissionWatcher::determinePermission() const
{
    return decide(m_roomId, userId(), engine());
}
