#include "RuleSteps.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

namespace permission_watchers_impl {

User findUser(Engine *engine, qint64 userId)
{
    return engine->userEngine()->findUserByUserId(userId);
}

Room findRoom(Engine *engine, qint64 roomId)
{
    return engine->roomEngine()->findRoomByRoomId(roomId);
}

UserToRoomRelation findMembership(Engine *engine, qint64 userId, qint64 roomId)
{
    return engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                       roomId);
}

QString userStatusMustBeActiveText()
{
    return QStringLiteral("UserStatus must be active.");
}

std::optional<Permission> inactiveUserDenial(const User &user, qint64 userId,
                                             const QString &inactiveText)
{
    if (user.isNull())
        return Permission::denied(userNotFoundText(userId));
    if (user.status() != UserStatus::Active)
        return Permission::denied(inactiveText);
    return std::nullopt;
}

std::optional<Permission> inactiveUserOrMissingRoomDenial(const User &user, qint64 userId,
                                                          const Room &room, qint64 roomId)
{
    if (auto denial = inactiveUserDenial(user, userId, userStatusMustBeActiveText()))
        return denial;
    if (room.isNull())
        return Permission::denied(roomNotFoundText(roomId));
    return std::nullopt;
}

bool isGlobalRightGranted(qint64 userId, Engine *engine, GlobalRight right)
{
    return (effectiveGlobalPermissions(userId, engine).*right)() == PermissionState::Granted;
}

} // namespace permission_watchers_impl
