/*
 * Looks up the users, rooms, messages and attachments that permission rules ask about and turns
 * failed tests into ready denials. The find functions that carry a denial return it beside
 * whatever they read, and a caller has to test the denial first, because a refused result can
 * still hold a found object. The other functions answer yes or no, or decide outright, from roles
 * and effective rights; issue and meeting creation is handed on to the decide functions of their
 * watchers. No state is kept here between calls.
 */
#include "RuleSteps.h"

#include "AttachmentEngine.h"
#include "CreateIssuesPermissionWatcher.h"
#include "CreateMeetingsPermissionWatcher.h"
#include "EffectivePermissions.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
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

FoundTextMessage findTextMessage(Engine *engine, qint64 textMessageId)
{
    FoundTextMessage found;
    found.textMessage = engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (found.textMessage.isNull())
        found.denial = Permission::denied(textMessageNotFoundText(textMessageId));
    return found;
}

// A missing attachment ends the search before any message is looked up, so textMessage stays
// default-constructed. When only the message is gone, the attachment is still filled in beside the
// denial.
FoundAttachment findAttachmentWithTextMessage(Engine *engine, qint64 attachmentId)
{
    FoundAttachment found;
    found.attachment = engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (found.attachment.isNull()) {
        found.denial = Permission::denied(attachmentNotFoundText(attachmentId));
        return found;
    }
    FoundTextMessage message = findTextMessage(engine, found.attachment.textMessageId());
    found.textMessage = std::move(message.textMessage);
    found.denial = std::move(message.denial);
    return found;
}

QString userStatusMustBeActiveText()
{
    return QStringLiteral("UserStatus must be active.");
}

// The null test comes first, so a missing user is reported as not found rather than inactive. An
// inactive user is still returned beside the denial.
FoundUser findActiveUser(Engine *engine, qint64 userId, const QString &inactiveText)
{
    FoundUser found;
    found.user = findUser(engine, userId);
    if (found.user.isNull())
        found.denial = Permission::denied(userNotFoundText(userId));
    else if (found.user.status() != UserStatus::Active)
        found.denial = Permission::denied(inactiveText);
    return found;
}

// A user's denial returns before the room is read: when both user and room are missing, the answer
// is the user's text.
FoundUserAndRoom findActiveUserAndRoom(Engine *engine, qint64 userId, qint64 roomId)
{
    FoundUser acting = findActiveUser(engine, userId);
    FoundUserAndRoom found;
    found.user = std::move(acting.user);
    found.denial = std::move(acting.denial);
    if (found.denial)
        return found;
    found.room = findRoom(engine, roomId);
    if (found.room.isNull())
        found.denial = Permission::denied(roomNotFoundText(roomId));
    return found;
}

// Tests run from role to self to existence. A requester who is not an active administrator gets
// the empty reason even when the target is missing or is himself, and selfText is chosen without
// looking the target up, so user stays unfilled in both cases.
FoundUser findTargetOfAdministrator(Engine *engine, qint64 targetUserId, qint64 userId,
                                    const QString &selfText)
{
    FoundUser found;
    if (!::isUserActiveAdmin(userId, engine)) {
        found.denial = Permission::denied();
        return found;
    }
    if (targetUserId == userId) {
        found.denial = Permission::denied(selfText);
        return found;
    }
    found.user = findUser(engine, targetUserId);
    if (found.user.isNull())
        found.denial = Permission::denied(userNotFoundText(targetUserId));
    return found;
}

// The administrator test comes first, so an administrator acting on himself is granted at once.
// For an ordinary user 3, target 2 is denied, while target 3 gives nothing and leaves the decision
// to the caller.
std::optional<Permission> adminForAnyoneOrSelfOnly(qint64 targetUserId, qint64 userId,
                                                   Engine *engine)
{
    if (::isUserActiveAdmin(userId, engine))
        return Permission::granted();
    if (targetUserId != userId)
        return Permission::denied();
    return std::nullopt;
}

Permission grantedIf(PermissionState state)
{
    return isGranted(state) ? Permission::granted() : Permission::denied();
}

bool isGlobalRightGranted(qint64 userId, Engine *engine, GlobalRight right)
{
    // The parentheses around the member pointer access are required, since a call binds tighter
    // than .* does.
    return isGranted((effectiveGlobalPermissions(userId, engine).*right)());
}

bool isMember(qint64 userId, qint64 roomId, Engine *engine)
{
    return !findMembership(engine, userId, roomId).isNull();
}

// The moderator test runs only when the administrator test has failed.
bool isActiveAdminOrRoomModerator(qint64 userId, qint64 roomId, Engine *engine)
{
    return ::isUserActiveAdmin(userId, engine) || ::isRoomModerator(userId, roomId, engine);
}

// Tests the flag already in hand first, which spares a moderator the administrator lookup. The
// membership has to be that of userId; nothing here compares the two.
bool isModeratorOrActiveAdmin(const UserToRoomRelation &membership, qint64 userId, Engine *engine)
{
    return membership.properties().isModerator() || ::isUserActiveAdmin(userId, engine);
}

Permission decideSingleRoomRight(RoomRight right, qint64 roomId, qint64 userId, Engine *engine)
{
    return grantedIf((effectiveRoomPermissions(userId, roomId, engine).*right)());
}

Permission decideMainThreadCreation(bool isInDiscussion, const QString &inDiscussionText,
                                    RoomRight right, qint64 roomId, qint64 userId, Engine *engine)
{
    // Tested before the right, so inside a discussion the answer is this text even for a user who
    // holds the right.
    if (isInDiscussion)
        return Permission::denied(inDiscussionText);
    return decideSingleRoomRight(right, roomId, userId, engine);
}

std::optional<Permission> typedCreationDenial(TextMessageType textMessageType, qint64 roomId,
                                              bool isInDiscussion, qint64 userId, Engine *engine)
{
    // Starting from granted lets every type other than issue and meeting fall through to the empty
    // result.
    Permission permission = Permission::granted();
    if (textMessageType == TextMessageType::Issue)
        permission = CreateIssuesPermissionWatcher::decide(roomId, isInDiscussion, userId, engine);
    else if (textMessageType == TextMessageType::Meeting)
        permission
            = CreateMeetingsPermissionWatcher::decide(roomId, isInDiscussion, userId, engine);
    if (permission.isGranted())
        return std::nullopt;
    return permission;
}

Permission notTextMessageOwnerDenial()
{
    return Permission::denied(QStringLiteral("Requester is not the owner of this text message"));
}

Permission notAttachmentOwnerDenial()
{
    return Permission::denied(
        QStringLiteral("The requester user is not the owner of this attachment"));
}

} // namespace permission_watchers_impl
