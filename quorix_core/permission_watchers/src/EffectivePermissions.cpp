/*
 * Works out the rights a user ends up with, server-wide or inside one room, by fetching the
 * records from the engine, stacking permission layers in a resolver and closing the result.
 * Closing turns listed rights that are still inherited into denials and lets a denied right pull
 * down those that rest on it. Tables of getter and setter pairs let one loop do the first part.
 * Room results pass through mergeRoomPermissions(), except for the all-denied and all-granted
 * shortcuts. Nothing is kept between calls, so an answer reflects the engine's data at that
 * moment.
 */
#include "EffectivePermissions.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "GlobalPermissionsResolver.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPermissionsResolver.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <QDebug>

namespace {

using GlobalGetter = PermissionState (GlobalPermissions::*)() const;
using GlobalSetter = void (GlobalPermissions::*)(PermissionState);
using RoomGetter = PermissionState (RoomPermissions::*)() const;
using RoomSetter = void (RoomPermissions::*)(PermissionState);

// Both pointers must name the same right, because the closing loop reads through one and writes
// through the other.
struct GlobalRight
{
    GlobalGetter get;
    GlobalSetter set;
};

struct RoomRight
{
    RoomGetter get;
    RoomSetter set;
};

// The rights that effectiveGlobalPermissions() closes. A right left out of this table could leave
// that function still inherited.
constexpr GlobalRight kGlobalRights[] = {
    {&GlobalPermissions::canCreatePrivateRoom, &GlobalPermissions::setCanCreatePrivateRoom},
    {&GlobalPermissions::canCreatePublicRoom, &GlobalPermissions::setCanCreatePublicRoom},
    {&GlobalPermissions::canSeeOtherUsersPropertiesPersonalDetails,
     &GlobalPermissions::setCanSeeOtherUsersPropertiesPersonalDetails},
    {&GlobalPermissions::canChangePassword, &GlobalPermissions::setCanChangePassword},
    {&GlobalPermissions::uiCanSeeTaskBoard, &GlobalPermissions::setUiCanSeeTaskBoard},
    {&GlobalPermissions::uiCanSeeMeetingBoard, &GlobalPermissions::setUiCanSeeMeetingBoard},
    {&GlobalPermissions::canRenewWebApiAccessToken,
     &GlobalPermissions::setCanRenewWebApiAccessToken},
};

// Getter and setter are spelled out separately, and a mismatched pair would still compile: the
// loop would then deny some other right and leave the open one inherited.
#define QUORIX_ROOM_RIGHT(name, setter) \
    { \
        &RoomPermissions::name, &RoomPermissions::setter \
    }
// The rights that mergeRoomPermissions() closes; a new room right needs a row here.
constexpr RoomRight kRoomRights[] = {
    QUORIX_ROOM_RIGHT(canSendTextMessagesInMainThread, setCanSendTextMessagesInMainThread),
    QUORIX_ROOM_RIGHT(canSendTextMessagesInDiscussion, setCanSendTextMessagesInDiscussion),
    QUORIX_ROOM_RIGHT(canEditOrDeleteOwnTextMessagesInMainThread,
                      setCanEditOrDeleteOwnTextMessagesInMainThread),
    QUORIX_ROOM_RIGHT(canEditOrDeleteOwnTextMessagesInDiscussion,
                      setCanEditOrDeleteOwnTextMessagesInDiscussion),
    QUORIX_ROOM_RIGHT(canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                      setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread),
    QUORIX_ROOM_RIGHT(canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
                      setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion),
    QUORIX_ROOM_RIGHT(canSendFilesIntoRoomInMainThread, setCanSendFilesIntoRoomInMainThread),
    QUORIX_ROOM_RIGHT(canSendFilesIntoRoomInDiscussion, setCanSendFilesIntoRoomInDiscussion),
    QUORIX_ROOM_RIGHT(canReactToTextMessagesWithEmojiInMainThread,
                      setCanReactToTextMessagesWithEmojiInMainThread),
    QUORIX_ROOM_RIGHT(canReactToTextMessagesWithEmojiInDiscussion,
                      setCanReactToTextMessagesWithEmojiInDiscussion),
    QUORIX_ROOM_RIGHT(canChangePropertiesOfUnrelatedIssues,
                      setCanChangePropertiesOfUnrelatedIssues),
    QUORIX_ROOM_RIGHT(canRecordMeetings, setCanRecordMeetings),
    QUORIX_ROOM_RIGHT(canUseIntercom, setCanUseIntercom),
    QUORIX_ROOM_RIGHT(canIntercomListen, setCanIntercomListen),
    QUORIX_ROOM_RIGHT(canIntercomTalk, setCanIntercomTalk),
    QUORIX_ROOM_RIGHT(canIntercomWatchVideo, setCanIntercomWatchVideo),
    QUORIX_ROOM_RIGHT(canIntercomStreamVideo, setCanIntercomStreamVideo),
    QUORIX_ROOM_RIGHT(canShareScreen, setCanShareScreen),
    QUORIX_ROOM_RIGHT(canSendNudge, setCanSendNudge),
    QUORIX_ROOM_RIGHT(uiCanSeeWhoReadTextMessageInMainThread,
                      setUiCanSeeWhoReadTextMessageInMainThread),
    QUORIX_ROOM_RIGHT(uiCanSeeWhoReadTextMessageInDiscussion,
                      setUiCanSeeWhoReadTextMessageInDiscussion),
    QUORIX_ROOM_RIGHT(uiCanSeeRoomSidebar, setUiCanSeeRoomSidebar),
    QUORIX_ROOM_RIGHT(canCreateIssues, setCanCreateIssues),
    QUORIX_ROOM_RIGHT(canCreateMeetings, setCanCreateMeetings),
};
#undef QUORIX_ROOM_RIGHT
// Stops the build when a row is added or dropped without changing the count. It does not notice a
// row entered twice in place of another.
static_assert(std::size(kRoomRights) == 24);

bool isDenied(PermissionState state)
{
    return state == PermissionState::Denied;
}

// Overwrites whatever state the listed rights had, so a right granted on its own is lost too.
void deny(RoomPermissions &permissions, std::initializer_list<RoomSetter> setters)
{
    for (RoomSetter set : setters)
        (permissions.*set)(PermissionState::Denied);
}

} // namespace

// An unknown user gets the all-denied set, so callers need no separate check for that case.
GlobalPermissions effectiveGlobalPermissions(qint64 userId, Engine *engine)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull())
        return GlobalPermissions::allDenied();
    GlobalPermissionsResolver resolver;
    // The basic set goes in before the personal one that overrides it.
    resolver.addLayer(engine->serverPropertyEngine()->basicGlobalPermissions());
    resolver.addLayer(user.properties().personalGlobalPermissions());
    GlobalPermissions result = resolver.resolve();
    // Must run before the password check below, which tests for denied only and would miss a state
    // still inherited.
    for (const GlobalRight &right : kGlobalRights) {
        if ((result.*right.get)() == PermissionState::Inherited)
            (result.*right.set)(PermissionState::Denied);
    }
    // Whoever may not change the password may not renew the access token either, even if that
    // right was granted by itself.
    if (isDenied(result.canChangePassword()))
        result.setCanRenewWebApiAccessToken(PermissionState::Denied);
    return result;
}

// Gives up at the first missing record, looking for membership, then user, then room. The
// administrator test comes after these, which is why it cannot stand in for membership.
RoomPermissions effectiveRoomPermissions(qint64 userId, qint64 roomId, Engine *engine)
{
    const UserToRoomRelation relation
        = engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                      roomId);
    if (relation.isNull())
        return RoomPermissions::allDenied();
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull())
        return RoomPermissions::allDenied();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull())
        return RoomPermissions::allDenied();
    // An inactive administrator fails this test and is treated like any other member from here on.
    if (isUserActiveAdmin(user))
        return RoomPermissions::allGranted();
    // Private rooms rest on the server's basic private set alone: neither the room's own layer nor
    // the member's personal one is read, and no resolver is needed.
    if (room.roomType() == RoomType::Private)
        return mergeRoomPermissions(engine->serverPropertyEngine()->basicPrivateRoomPermissions());
    // A moderator has the basic public set whatever the room and his own
    // layer say.
    RoomPermissionsResolver resolver;
    resolver.addLayer(engine->serverPropertyEngine()->basicPublicRoomPermissions(), false);
    if (!relation.properties().isModerator()) {
        resolver.addLayer(room.properties().specificRoomPermissions(), true);
        resolver.addLayer(relation.properties().personalRoomPermissions(), false);
    }
    return mergeRoomPermissions(resolver.resolve());
}

// Works on a copy in two passes: open states are closed first, then denials spread. Say sending in
// the main thread is inherited and creating issues is granted: the loop makes sending denied, and
// the next block then denies creating issues. With the passes swapped, that grant would survive.
RoomPermissions mergeRoomPermissions(const RoomPermissions &permissions)
{
    RoomPermissions result = permissions;
    for (const RoomRight &right : kRoomRights) {
        if ((result.*right.get)() == PermissionState::Inherited)
            (result.*right.set)(PermissionState::Denied);
    }
    // Main thread and discussion cascade separately, so a denial here leaves the discussion rights
    // alone. Creating issues and meetings hangs on the main thread only.
    if (isDenied(result.canSendTextMessagesInMainThread())) {
        deny(result,
             {&RoomPermissions::setCanEditOrDeleteOwnTextMessagesInMainThread,
              &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
              &RoomPermissions::setCanSendFilesIntoRoomInMainThread,
              &RoomPermissions::setCanCreateIssues, &RoomPermissions::setCanCreateMeetings});
    }
    // Matters when sending is allowed but editing own messages is not; if sending is denied, the
    // block above has already denied attaching.
    if (isDenied(result.canEditOrDeleteOwnTextMessagesInMainThread()))
        deny(result, {&RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInMainThread});
    if (isDenied(result.canSendTextMessagesInDiscussion())) {
        deny(result,
             {&RoomPermissions::setCanEditOrDeleteOwnTextMessagesInDiscussion,
              &RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
              &RoomPermissions::setCanSendFilesIntoRoomInDiscussion});
    }
    if (isDenied(result.canEditOrDeleteOwnTextMessagesInDiscussion()))
        deny(result, {&RoomPermissions::setCanAttachOrDeleteFilesInOwnTextMessagesInDiscussion});
    // Recording meetings falls together with the four intercom rights, although its name does not
    // show the link.
    if (isDenied(result.canUseIntercom())) {
        deny(result,
             {&RoomPermissions::setCanIntercomListen, &RoomPermissions::setCanIntercomTalk,
              &RoomPermissions::setCanIntercomWatchVideo,
              &RoomPermissions::setCanIntercomStreamVideo, &RoomPermissions::setCanRecordMeetings});
    }
    return result;
}

// The null test comes first, so flag and status are read only from a user that was found.
bool isUserActiveAdmin(const User &user)
{
    return !user.isNull() && user.isAdmin() && user.status() == UserStatus::Active;
}

// An id without a user yields false through the null test in the other overload.
bool isUserActiveAdmin(qint64 userId, Engine *engine)
{
    return isUserActiveAdmin(engine->userEngine()->findUserByUserId(userId));
}

bool isRoomModerator(qint64 userId, qint64 roomId, Engine *engine)
{
    const UserToRoomRelation relation
        = engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                      roomId);
    // A non-member is simply no moderator; every rule asks this of
    // outsiders, so it is no fault worth more than a debug line.
    if (relation.isNull()) {
        qDebug() << userToRoomRelationNotFoundText(userId, roomId);
        return false;
    }
    return relation.properties().isModerator();
}
