#pragma once

#include "Attachment.h"
#include "EngineErrorTexts.h"
#include "GlobalPermissions.h"
#include "Permission.h"
#include "PermissionState.h"
#include "Room.h"
#include "RoomPermissions.h"
#include "RoomProperties.h"
#include "RoomType.h"
#include "TextMessage.h"
#include "TextMessageType.h"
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

struct FoundTextMessage
{
    TextMessage textMessage;
    // Set when the message is gone; it is then the rule's answer.
    std::optional<Permission> denial;
};

struct FoundAttachment
{
    Attachment attachment;
    TextMessage textMessage;
    // Set when the attachment or its message is gone.
    std::optional<Permission> denial;
};

// The object a request names; a missing one ends the rule with its engine
// text.
FoundTextMessage findTextMessage(Engine *engine, qint64 textMessageId);
FoundAttachment findAttachmentWithTextMessage(Engine *engine, qint64 attachmentId);

// The wording most rules use for an acting user who is not active.
QString userStatusMustBeActiveText();

struct FoundUser
{
    User user;
    // Set when the user fails the rule's opening; it is then the answer.
    std::optional<Permission> denial;
};

struct FoundUserAndRoom
{
    User user;
    Room room;
    std::optional<Permission> denial;
};

// The opening of the rules that need an acting user who exists and is
// active.
FoundUser findActiveUser(Engine *engine, qint64 userId,
                         const QString &inactiveText = userStatusMustBeActiveText());

// The same for rules about one room, which must exist too; the user is
// tested first.
FoundUserAndRoom findActiveUserAndRoom(Engine *engine, qint64 userId, qint64 roomId);

// The opening of the rules only an active administrator passes, about
// another user who must exist: selfText refuses an administrator's change
// to himself.
FoundUser findTargetOfAdministrator(Engine *engine, qint64 targetUserId, qint64 userId,
                                    const QString &selfText);

// The opening of the rules where an active administrator may act for anyone
// and anyone else for himself only: granted, denied with an empty reason for
// someone else, or nothing when the user's own rights decide.
std::optional<Permission> adminForAnyoneOrSelfOnly(qint64 targetUserId, qint64 userId,
                                                   Engine *engine);

// Inherited has been resolved away by the time a rule reads a state, and
// counts as no.
inline bool isGranted(PermissionState state)
{
    return state == PermissionState::Granted;
}

// Granted with an empty reason for a granted state, else denied with an
// empty reason.
Permission grantedIf(PermissionState state);

using GlobalRight = PermissionState (GlobalPermissions::*)() const;
using RoomRight = PermissionState (RoomPermissions::*)() const;

// The user's effective server-wide right is granted.
bool isGlobalRightGranted(qint64 userId, Engine *engine, GlobalRight right);

bool isMember(qint64 userId, qint64 roomId, Engine *engine);
// An active administrator, or else the moderator of the room.
bool isActiveAdminOrRoomModerator(qint64 userId, qint64 roomId, Engine *engine);
// For a membership already read: its moderator flag, or else an active
// administrator.
bool isModeratorOrActiveAdmin(const UserToRoomRelation &membership, qint64 userId, Engine *engine);

// Granted exactly when the user's effective right in the room is granted;
// every denial has an empty reason. Non-members and missing rooms come out
// denied through the effective rights.
Permission decideSingleRoomRight(RoomRight right, qint64 roomId, qint64 userId, Engine *engine);

// Issues and meetings live in the main thread only; there the room right
// of their kind decides.
Permission decideMainThreadCreation(bool isInDiscussion, const QString &inDiscussionText,
                                    RoomRight right, qint64 roomId, qint64 userId, Engine *engine);

// An issue or a meeting needs its own creation right besides the right to
// write; the denial of that right, or nothing for a regular message and for
// a granted right.
std::optional<Permission> typedCreationDenial(TextMessageType textMessageType, qint64 roomId,
                                              bool isInDiscussion, qint64 userId, Engine *engine);

// The answers of the ownership tests, word for word as clients know them.
Permission notTextMessageOwnerDenial();
Permission notAttachmentOwnerDenial();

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
