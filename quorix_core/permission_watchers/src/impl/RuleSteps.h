#pragma once

#include "EngineErrorTexts.h"
#include "GlobalPermissions.h"
#include "Permission.h"
#include "Room.h"
#include "RoomProperties.h"
#include "RoomType.h"
#include "User.h"
#include "UserToRoomRelation.h"

#include <QString>
#include <optional>

class Engine;

// Steps that several rules share, so that each rule reads as its own list of
// tests and the shared wording is written once.
namespace permission_watchers_impl {

User findUser(Engine *engine, qint64 userId);
Room findRoom(Engine *engine, qint64 roomId);
// Null when the user is not a member.
UserToRoomRelation findMembership(Engine *engine, qint64 userId, qint64 roomId);

// The wording most rules use for an acting user who is not active.
QString userStatusMustBeActiveText();

// The opening of the rules that need an acting user who exists and is
// active: nothing when he does, else the denial the client is shown.
std::optional<Permission> inactiveUserDenial(const User &user, qint64 userId,
                                             const QString &inactiveText);

// The same for rules about one room, which must exist too; the user is
// tested first.
std::optional<Permission> inactiveUserOrMissingRoomDenial(const User &user, qint64 userId,
                                                          const Room &room, qint64 roomId);

using GlobalRight = PermissionState (GlobalPermissions::*)() const;

// The user's effective server-wide right is granted.
bool isGlobalRightGranted(qint64 userId, Engine *engine, GlobalRight right);

// Joining or leaving a public room by oneself: a privileged user always may,
// anyone else as far as the room allows. isPrivileged runs only once the room
// has passed its checks, since some tests log a missing membership.
template<typename IsPrivileged>
Permission decideSelfMembershipChange(const Room &room, qint64 roomId, IsPrivileged isPrivileged,
                                      bool (RoomProperties::*roomAllows)() const)
{
    if (room.isNull())
        return Permission::denied(roomNotFoundText(roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("Only RoomType::Public is allowed"));
    if (isPrivileged())
        return Permission::granted();
    return Permission((room.properties().*roomAllows)(), QString());
}

} // namespace permission_watchers_impl
