/*
 * Answers whether a user may send a message by looking up the message's type in a static table of
 * rule functions and calling the rule found. Many rules are instances of watcherOn, which reads
 * the named fields from the message and hands them through ask to a permission watcher. Rules that
 * look at stored data, choose between watchers or pass values that are not message fields are
 * written out as functions. Nothing is remembered between checks, so an answer holds for the
 * moment of the call. A type without an entry is refused.
 */
#include "PermissionChecker.h"

#include "AddUserToPublicRoomPermissionWatcher.h"
#include "AddUserToPublicRoomRequest.h"
#include "AddUserToPublicRoomsPermissionWatcher.h"
#include "AddUserToPublicRoomsRequest.h"
#include "AdminActionPermissionWatcher.h"
#include "AppendAttachmentChunkRequest.h"
#include "AttachmentChecksumCalculationProgressBroadcast.h"
#include "AttachmentChunkRequest.h"
#include "AttachmentFileInfoRequest.h"
#include "AttachmentIdToLastModifiedRequest.h"
#include "AttachmentPagesRequest.h"
#include "AttachmentThumbnailRequest.h"
#include "AttachmentsRequest.h"
#include "CanCallPermissionWatcher.h"
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"
#include "CanSendNudgePermissionWatcher.h"
#include "ClearChatHistoryRequest.h"
#include "ClonePublicRoomPermissionWatcher.h"
#include "ClonePublicRoomRequest.h"
#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "CreateAttachmentRequest.h"
#include "CreateAttachmentWithNewTextMessagePermissionWatcher.h"
#include "CreatePrivateRoomPermissionWatcher.h"
#include "CreatePrivateRoomRequest.h"
#include "CreatePublicRoomPermissionWatcher.h"
#include "CreateTextMessagePermissionWatcher.h"
#include "CreateTextMessageRequest.h"
#include "DeleteAttachmentRequest.h"
#include "DeleteRoomPermissionWatcher.h"
#include "DeleteRoomRequest.h"
#include "DeleteTextMessagePermissionWatcher.h"
#include "DeleteTextMessageRequest.h"
#include "DownloadAttachmentPermissionWatcher.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "LatestTextMessagesInRoomRequest.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "NotifyScreenSharingFinishedCommand.h"
#include "ReactToTextMessagePermissionWatcher.h"
#include "ReadRoomContentPermissionWatcher.h"
#include "RemoveUserFromPublicRoomPermissionWatcher.h"
#include "RemoveUserFromPublicRoomRequest.h"
#include "RenameAttachmentRequest.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"
#include "RenamePublicRoomRequest.h"
#include "RenewWebApiAccessTokenRequest.h"
#include "SearchUserPermissionWatcher.h"
#include "SendNudgeRequest.h"
#include "SendScreenVideoFrameRequest.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetAttachmentThumbnailRequest.h"
#include "SetAutoAddNewUsersToRoomRequest.h"
#include "SetCanUsersSelfAddToRoomRequest.h"
#include "SetCanUsersSelfRemoveFromRoomRequest.h"
#include "SetIssueAssigneesRequest.h"
#include "SetIssuePropertyPermissionWatcher.h"
#include "SetIssueStatusRequest.h"
#include "SetIssueTypeRequest.h"
#include "SetMeetingDateTimeDurationRequest.h"
#include "SetPersonalRoomPermissionsRequest.h"
#include "SetPublicRoomModeratorPermissionWatcher.h"
#include "SetPublicRoomModeratorRequest.h"
#include "SetRoomArchivedRequest.h"
#include "SetRoomNotificationsMutedRequest.h"
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"
#include "SetRoomPinnedRequest.h"
#include "SetSpecificRoomPermissionsRequest.h"
#include "SetTextMessagePriorityRequest.h"
#include "SetTextMessageTypeRequest.h"
#include "SetTextMessageUserReactionRequest.h"
#include "SetUserAdminRolePermissionWatcher.h"
#include "SetUserAdminRoleRequest.h"
#include "SetUserPasswordPermissionWatcher.h"
#include "SetUserPasswordRequest.h"
#include "SetUserPictureRequest.h"
#include "SetUserProfileFieldsRequest.h"
#include "SetUserStatusPermissionWatcher.h"
#include "SetUserStatusRequest.h"
#include "ShareScreenPermissionWatcher.h"
#include "StartCallRequest.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageIdToLastModifiedRequest.h"
#include "TextMessagePagesRequest.h"
#include "TypingStateBroadcast.h"
#include "UpdateAttachmentStateRequest.h"
#include "UpdateTextMessagePermissionWatcher.h"
#include "UpdateTextMessageRequest.h"
#include "UpdateUserProfilePermissionWatcher.h"
#include "UploadAttachmentPermissionWatcher.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSessionInfosRequest.h"
#include "UserStatus.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>

using namespace client_server_protocol;

namespace network_message_processor_impl {

namespace {

// How new a message of one's own may be for a file sent with it to count as
// part of writing it rather than as an edit.
constexpr qint64 kNewTextMessageAttachmentWindowMillis = 15000;

using Rule = Permission (*)(const NetworkMessage &message, qint64 userId, Engine *engine);

// Builds W(arguments..., userId, engine, no parent), reads its answer and
// lets it go at once, so that it never hears an engine event.
template<typename W, typename... Args>
Permission ask(qint64 userId, Engine *engine, const Args &...arguments)
{
    // The arguments are bound by const reference, so getters may return temporaries: those live
    // until the whole call to ask has ended. The returned Permission is an object of its own and
    // outlasts the watcher, which is destroyed on return.
    const W watcher(arguments..., userId, engine, nullptr);
    return watcher.permission();
}

// Declared without a body, so a getter that does not fit the specialisation below, for example one
// that takes an argument or is not const, stops the build.
template<typename Getter>
struct MessageClassOf;

// Takes the type of a getter pointer apart. For &SendNudgeRequest::roomId, M becomes
// SendNudgeRequest if that class declares roomId itself, and otherwise the base class that does.
template<typename M, typename R>
struct MessageClassOf<R (M::*)() const>
{
    using Type = M;
};

// W asked with the fields that the getters read from the message, in their
// order; the first getter names the message class.
template<typename W, auto Getter, auto... MoreGetters>
Permission watcherOn(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    using M = typename MessageClassOf<decltype(Getter)>::Type;
    // The cast is not checked at run time. It relies on the table pairing a message type with
    // getters of that type's own class; an entry whose key and getters belong to different classes
    // can still compile and would read the object as something it is not.
    const auto &typed = static_cast<const M &>(message);
    // For SetUserAdminRoleRequest this becomes SetUserAdminRolePermissionWatcher(request.userId(),
    // request.isAdmin(), userId, engine, nullptr): the fields in table order, then the asker. Ids
    // listed in the wrong order in the table may still compile.
    return ask<W>(userId, engine, (typed.*Getter)(), (typed.*MoreGetters)()...);
}

// For watchers that need to know nothing but the asker, such as those for creating a public room
// or searching users. The unnamed message parameter stays so that the function fits Rule.
template<typename W>
Permission watcherAlone(const NetworkMessage &, qint64 userId, Engine *engine)
{
    return ask<W>(userId, engine);
}

// Takes its arguments only to fit Rule. An entry with this rule is not the same as no entry:
// checkPermission refuses a type that the table lacks, so even a message open to everyone has to
// be listed.
Permission alwaysGranted(const NetworkMessage &, qint64, Engine *)
{
    return Permission::granted();
}

// No field of the message reaches the watcher, so the answer does not depend on which user or room
// the request names.
Permission adminOnly(const NetworkMessage &, qint64 userId, Engine *engine)
{
    return ask<AdminActionPermissionWatcher>(userId, engine);
}

// Telling a room that one's screen sharing there has ended needs no right
// beyond belonging to the room, so that a sharer whose right was taken
// meanwhile can still stop; an outsider reaches nobody in it.
Permission screenSharingFinishedRule(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    const auto &command = static_cast<const NotifyScreenSharingFinishedCommand &>(message);
    const qint64 roomId = command.roomId();
    // Sending frames is judged by ShareScreenPermissionWatcher in the table; this asks only
    // whether a relation between user and room exists.
    // NotifyScreenSharingFinishedCommandHandler::handle has no membership test of its own before
    // it sends to the room, so this lookup must stay.
    if (engine->userToRoomRelationEngine()
            ->findUserToRoomRelationByUserIdAndRoomId(userId, roomId)
            .isNull()) {
        return Permission::denied(userToRoomRelationNotFoundText(userId, roomId));
    }
    return Permission::granted();
}

// Typing is writing in the main thread.
Permission typingStateRule(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    const auto &broadcast = static_cast<const TypingStateBroadcast &>(message);
    // The false stands where createTextMessageRule passes isInDiscussion. Both rules ask the same
    // watcher, so the right to show typing follows the right to write; the message type is left
    // out, as a typing notice carries no message yet.
    return ask<CreateTextMessagePermissionWatcher>(userId, engine, broadcast.roomId(), false);
}

// Written out because watcherOn can pass only values read from the message, while this watcher
// also takes UserStatus::values() between the two fields. request.userId() is the user whose
// status is to change and userId the one who asks; swapping them would judge the wrong person.
Permission setUserStatusRule(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    const auto &request = static_cast<const SetUserStatusRequest &>(message);
    return ask<SetUserStatusPermissionWatcher>(userId, engine, request.userId(),
                                               UserStatus::values(), request.userStatus());
}

// A request with the text "hello" leads to one watcher, one with empty text to two. The last
// watcher's answer is the result unless the first has already refused.
Permission createTextMessageRule(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    const auto &request = static_cast<const CreateTextMessageRequest &>(message);
    const bool isInDiscussion = TextMessage::isValidTextMessageId(request.parentTextMessageId());
    // A message without text carries only files, and needs the right to send
    // them besides the right to write.
    if (request.text().isEmpty()) {
        Permission permission = ask<CreateAttachmentWithNewTextMessagePermissionWatcher>(
            userId, engine, request.roomId(), isInDiscussion);
        // Only a refusal may end the check here: returning a grant would skip the question about
        // writing in the room with this message type. When both rights are missing, the refusal
        // returned is the one about files, because it is asked first.
        if (!permission.isGranted())
            return permission;
    }
    return ask<CreateTextMessagePermissionWatcher>(userId, engine, request.roomId(), isInDiscussion,
                                                   request.textMessageType());
}

// Compares the requested type with the stored one to choose between two forms of the same watcher.
// A request that keeps the type is judged as an edit alone; one that changes it is judged with the
// new type as well.
Permission updateTextMessageRule(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    const auto &request = static_cast<const UpdateTextMessageRequest &>(message);
    const TextMessage stored
        = engine->textMessageEngine()->findTextMessageByTextMessageId(request.textMessageId());
    // Has to come before the type comparison: a null message has no meaningful type, and a chance
    // match would send a missing id on to the watcher.
    if (stored.isNull())
        return Permission::denied(textMessageNotFoundText(request.textMessageId()));
    if (request.textMessageType() == stored.textMessageType())
        return ask<UpdateTextMessagePermissionWatcher>(userId, engine, request.textMessageId());
    // The new type goes along, as it does for SetTextMessageTypeRequest in the table, so a type
    // change made together with a text edit faces the same question as one made by itself.
    return ask<UpdateTextMessagePermissionWatcher>(userId, engine, request.textMessageId(),
                                                   request.textMessageType());
}

// A client sending a message with files writes the message first and then
// puts each file on it; only then is a file part of writing the message. A file added
// to someone else's message, or to one's own older one, changes an existing
// message and needs the right to edit it.
bool isBeingWritten(const TextMessage &textMessage, qint64 userId)
{
    if (textMessage.userId() != userId)
        return false;
    // With the clock at 1000000 the window starts at 985000: a message with text created at 985000
    // still counts as new, one from 984999 does not. The clock is read at each check, so in a slow
    // series of files a later one can fall outside the window.
    const qint64 windowStartUtcMillis
        = QDateTime::currentMSecsSinceEpoch() - kNewTextMessageAttachmentWindowMillis;
    // Empty text passes at any age, so the window matters only for a message that has text. A
    // message made up of files alone can take further files from its author under the rule for new
    // messages.
    return textMessage.text().isEmpty() || textMessage.createdUtcMillis() >= windowStartUtcMillis;
}

// Judges the message the attachment will really be put on, found the way
// its handler finds it.
Permission createAttachmentRule(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    const auto &request = static_cast<const CreateAttachmentRequest &>(message);
    TextMessageEngine *textMessages = engine->textMessageEngine();
    // An id of -1 stands for the asker's latest message in the request's room; any other id is
    // looked up directly, without regard to that room. If the handler's way of choosing the
    // message changes, this must change with it, or one message would be judged and another
    // receive the file.
    const TextMessage textMessage = request.textMessageId() == -1
        ? textMessages->lastTextMessageByUserIdAndRoomId(userId, request.roomId())
        : textMessages->findTextMessageByTextMessageId(request.textMessageId());
    // Covers both lookups: an unknown id, and -1 when the user has no message in that room. The
    // text names the id as requested, so in the second case it speaks of -1.
    if (textMessage.isNull())
        return Permission::denied(textMessageNotFoundText(request.textMessageId()));
    // Room and discussion flag are taken from the stored message, because with an explicit id the
    // request's roomId may differ from the room the message is in.
    if (isBeingWritten(textMessage, userId)) {
        return ask<CreateAttachmentWithNewTextMessagePermissionWatcher>(
            userId, engine, textMessage.roomId(), textMessage.isInDiscussion());
    }
    return ask<CreateAttachmentForExistingTextMessagePermissionWatcher>(
        userId, engine, textMessage.textMessageId());
}

// Two ids meet here: request.userId() says whose sessions are asked about, userId is the asker.
// Equal ids are granted without a user lookup; otherwise the answer rests on the asker's isAdmin
// flag, not the target's.
Permission userSessionInfosRule(const NetworkMessage &message, qint64 userId, Engine *engine)
{
    const auto &request = static_cast<const UserSessionInfosRequest &>(message);
    if (request.userId() == userId)
        return Permission::granted();
    return Permission(engine->userEngine()->findUserByUserId(userId).isAdmin(), QString());
}

using T = NetworkMessageType;

// Built on the first call and shared by later ones; C++ initialises a local static once even if
// several threads arrive together. After that the table is only read.
const QHash<NetworkMessageType, Rule> &rules()
{
    // An entry ties a message type to the function that judges it. StartCallRequest, for example,
    // leads to CanCallPermissionWatcher(request.roomId(), userId, engine, nullptr), whose answer
    // is returned. Keys must be unique: for a repeated key QHash keeps the last value without a
    // warning. A new message type needs an entry here, with getters of its own class, before
    // checkPermission can grant it.
    static const QHash<NetworkMessageType, Rule> table = {
        // Always granted.
        {T::SetUserSessionSettingsRequest, &alwaysGranted},
        {T::PresenceStatusesRequest, &alwaysGranted},
        {T::UserPicturesChecksumRequest, &alwaysGranted},
        {T::UserPictureRequest, &alwaysGranted},
        {T::CameraSnapshotBroadcast, &alwaysGranted},
        {T::TextMessageSummaryChecksumsRequest, &alwaysGranted},
        {T::AttachmentSummaryChecksumsRequest, &alwaysGranted},
        {T::UsersToRoomsChartRequest, &alwaysGranted},
        {T::RoomsByRoomIdsRequest, &alwaysGranted},
        {T::UsersByUserIdsRequest, &alwaysGranted},
        {T::TextMessagesRequest, &alwaysGranted},
        {T::UserIntercomSummariesRequest, &alwaysGranted},
        {T::PingScoresRequest, &alwaysGranted},
        {T::PingTimesRequest, &alwaysGranted},
        {T::LogoutRequest, &alwaysGranted},
        {T::TransmitSvcVideoFrameRequest, &alwaysGranted},
        {T::SvcVideoFrameEventConfirmationCommand, &alwaysGranted},
        {T::RemoteUserInputEvent, &alwaysGranted},
        {T::UserThumbnailsRequest, &alwaysGranted},
        {T::IsUserNameAvailableRequest, &alwaysGranted},
        {T::EndCallRequest, &alwaysGranted},
        {T::AcceptCallRequest, &alwaysGranted},
        {T::SetVoIPDeviceTokenRequest, &alwaysGranted},
        {T::SetTextMessagesReadTimestampsRequest, &alwaysGranted},
        {T::SetPushNotificationEncryptionKeyRequest, &alwaysGranted},
        {T::BasicGlobalPermissionsRequest, &alwaysGranted},
        {T::SendInviteRequest, &alwaysGranted},
        {T::AcceptInviteRequest, &alwaysGranted},
        {T::DeclineInviteRequest, &alwaysGranted},
        {T::SetRemoteControlEnabledRequest, &alwaysGranted},
        {T::SetIdleStateRequest, &alwaysGranted},
        {T::SetPresenceStatusRequest, &alwaysGranted},
        {T::SetUserIntercomSummaryRequest, &alwaysGranted},
        {T::DeleteUserSessionRequest, &alwaysGranted},
        {T::BasicPublicRoomPermissionsRequest, &alwaysGranted},
        {T::BasicPrivateRoomPermissionsRequest, &alwaysGranted},
        {T::KeyFrameForScreenSharingRequiredRequest, &alwaysGranted},

        // Active administrators only.
        {T::CreateUserRequest, &adminOnly},
        {T::SetUserNameRequest, &adminOnly},
        {T::ServerHealthRequest, &adminOnly},
        {T::SimulateServerCrashRequest, &adminOnly},
        {T::SetBasicGlobalPermissionsRequest, &adminOnly},
        {T::ServerCrashReportsRequest, &adminOnly},
        {T::DeleteServerCrashReportsRequest, &adminOnly},
        {T::SetBasicPublicRoomPermissionsRequest, &adminOnly},
        {T::SetPersonalGlobalPermissionsRequest, &adminOnly},
        {T::ForceUserToChangeItsPasswordRequest, &adminOnly},
        {T::SetBasicPrivateRoomPermissionsRequest, &adminOnly},
        {T::DirectoryServerOptionsRequest, &adminOnly},
        {T::SetDirectoryServerOptionsRequest, &adminOnly},
        {T::ServerSslOptionsRequest, &adminOnly},
        {T::SetServerSslOptionsRequest, &adminOnly},
        {T::PushNotificationOptionsRequest, &adminOnly},
        {T::SetPushNotificationOptionsRequest, &adminOnly},
        {T::TestPushNotificationRequest, &adminOnly},
        {T::SmtpServerOptionsRequest, &adminOnly},
        {T::SetSmtpServerOptionsRequest, &adminOnly},
        {T::SendTestEmailRequest, &adminOnly},
        {T::UserSelfRegistrationOptionsRequest, &adminOnly},
        {T::SetUserSelfRegistrationOptionsRequest, &adminOnly},
        {T::BroadcastTextMessageRequest, &adminOnly},
        {T::ImportUsersRequest, &adminOnly},

        // A progress report or a thumbnail is part of sending the file.
        {T::AttachmentChecksumCalculationProgressBroadcast,
         &watcherOn<UploadAttachmentPermissionWatcher,
                    &AttachmentChecksumCalculationProgressBroadcast::attachmentId>},
        {T::SetAttachmentThumbnailRequest,
         &watcherOn<UploadAttachmentPermissionWatcher,
                    &SetAttachmentThumbnailRequest::attachmentId>},
        {T::AppendAttachmentChunkRequest,
         &watcherOn<UploadAttachmentPermissionWatcher,
                    &AppendAttachmentChunkRequest::attachmentId>},
        {T::UpdateAttachmentStateRequest,
         &watcherOn<UploadAttachmentPermissionWatcher,
                    &UpdateAttachmentStateRequest::attachmentId>},
        {T::SetAttachmentFileChecksumRequest,
         &watcherOn<UploadAttachmentPermissionWatcher,
                    &SetAttachmentFileChecksumRequest::attachmentId>},
        // What tells about a file's bytes is as private as the bytes.
        {T::AttachmentFileInfoRequest,
         &watcherOn<DownloadAttachmentPermissionWatcher, &AttachmentFileInfoRequest::attachmentId>},
        {T::AttachmentChunkRequest,
         &watcherOn<DownloadAttachmentPermissionWatcher, &AttachmentChunkRequest::attachmentId>},
        {T::AttachmentThumbnailRequest,
         &watcherOn<DownloadAttachmentPermissionWatcher,
                    &AttachmentThumbnailRequest::attachmentId>},
        {T::AttachmentsRequest,
         &watcherOn<DownloadAttachmentPermissionWatcher, &AttachmentsRequest::attachmentIds>},
        // The synchronisation of one room reads its content.
        {T::TextMessagePagesRequest,
         &watcherOn<ReadRoomContentPermissionWatcher, &TextMessagePagesRequest::roomId>},
        {T::TextMessageIdToLastModifiedRequest,
         &watcherOn<ReadRoomContentPermissionWatcher, &TextMessageIdToLastModifiedRequest::roomId>},
        {T::AttachmentIdToLastModifiedRequest,
         &watcherOn<ReadRoomContentPermissionWatcher, &AttachmentIdToLastModifiedRequest::roomId>},
        {T::AttachmentPagesRequest,
         &watcherOn<ReadRoomContentPermissionWatcher, &AttachmentPagesRequest::roomId>},
        {T::LatestTextMessagesInRoomRequest,
         &watcherOn<ReadRoomContentPermissionWatcher, &LatestTextMessagesInRoomRequest::roomId>},
        {T::SetTextMessageUserReactionRequest,
         &watcherOn<ReactToTextMessagePermissionWatcher,
                    &SetTextMessageUserReactionRequest::textMessageId>},

        {T::TypingStateBroadcast, &typingStateRule},
        {T::NotifyScreenSharingFinishedCommand, &screenSharingFinishedRule},
        {T::SetUserPasswordRequest,
         &watcherOn<SetUserPasswordPermissionWatcher, &SetUserPasswordRequest::userId>},
        {T::SetUserProfileFieldsRequest,
         &watcherOn<UpdateUserProfilePermissionWatcher, &SetUserProfileFieldsRequest::userId>},
        {T::SetUserAdminRoleRequest,
         &watcherOn<SetUserAdminRolePermissionWatcher, &SetUserAdminRoleRequest::userId,
                    &SetUserAdminRoleRequest::isAdmin>},
        {T::SetUserPictureRequest,
         &watcherOn<UpdateUserProfilePermissionWatcher, &SetUserPictureRequest::userId>},
        {T::SetUserStatusRequest, &setUserStatusRule},
        {T::CreatePublicRoomRequest, &watcherAlone<CreatePublicRoomPermissionWatcher>},
        {T::DeleteRoomRequest, &watcherOn<DeleteRoomPermissionWatcher, &DeleteRoomRequest::roomId>},
        {T::RenamePublicRoomRequest,
         &watcherOn<ModeratePublicRoomPermissionWatcher, &RenamePublicRoomRequest::roomId>},
        {T::CreatePrivateRoomRequest,
         &watcherOn<CreatePrivateRoomPermissionWatcher, &CreatePrivateRoomRequest::userId>},
        {T::SetRoomArchivedRequest,
         &watcherOn<SetRoomPinnedOrArchivedOrMutedPermissionWatcher,
                    &SetRoomArchivedRequest::roomId>},
        {T::RenameAttachmentRequest,
         &watcherOn<RenameOrDeleteAttachmentPermissionWatcher,
                    &RenameAttachmentRequest::attachmentId>},
        {T::DeleteAttachmentRequest,
         &watcherOn<RenameOrDeleteAttachmentPermissionWatcher,
                    &DeleteAttachmentRequest::attachmentId>},
        {T::SetPublicRoomModeratorRequest,
         &watcherOn<SetPublicRoomModeratorPermissionWatcher, &SetPublicRoomModeratorRequest::roomId,
                    &SetPublicRoomModeratorRequest::targetUserId,
                    &SetPublicRoomModeratorRequest::isModerator>},
        {T::DeleteTextMessageRequest,
         &watcherOn<DeleteTextMessagePermissionWatcher, &DeleteTextMessageRequest::textMessageId>},
        {T::SearchUserRequest, &watcherAlone<SearchUserPermissionWatcher>},
        {T::SetRoomPinnedRequest,
         &watcherOn<SetRoomPinnedOrArchivedOrMutedPermissionWatcher,
                    &SetRoomPinnedRequest::roomId>},
        {T::StartCallRequest, &watcherOn<CanCallPermissionWatcher, &StartCallRequest::roomId>},
        {T::AddUserToPublicRoomRequest,
         &watcherOn<AddUserToPublicRoomPermissionWatcher, &AddUserToPublicRoomRequest::userId,
                    &AddUserToPublicRoomRequest::roomId>},
        {T::RemoveUserFromPublicRoomRequest,
         &watcherOn<RemoveUserFromPublicRoomPermissionWatcher,
                    &RemoveUserFromPublicRoomRequest::userId,
                    &RemoveUserFromPublicRoomRequest::roomId>},
        {T::SendNudgeRequest, &watcherOn<CanSendNudgePermissionWatcher, &SendNudgeRequest::roomId>},
        {T::SetRoomNotificationsMutedRequest,
         &watcherOn<SetRoomPinnedOrArchivedOrMutedPermissionWatcher,
                    &SetRoomNotificationsMutedRequest::roomId>},
        {T::RenewWebApiAccessTokenRequest,
         &watcherOn<CanRenewWebApiAccessTokenPermissionWatcher,
                    &RenewWebApiAccessTokenRequest::targetUserId>},
        {T::SendScreenVideoFrameRequest,
         &watcherOn<ShareScreenPermissionWatcher, &SendScreenVideoFrameRequest::roomId>},
        {T::SetIssueAssigneesRequest,
         &watcherOn<SetIssuePropertyPermissionWatcher, &SetIssueAssigneesRequest::textMessageId>},
        {T::SetTextMessageTypeRequest,
         &watcherOn<UpdateTextMessagePermissionWatcher, &SetTextMessageTypeRequest::textMessageId,
                    &SetTextMessageTypeRequest::textMessageType>},
        {T::SetTextMessagePriorityRequest,
         &watcherOn<SetIssuePropertyPermissionWatcher,
                    &SetTextMessagePriorityRequest::textMessageId>},
        {T::SetIssueTypeRequest,
         &watcherOn<SetIssuePropertyPermissionWatcher, &SetIssueTypeRequest::textMessageId>},
        {T::SetIssueStatusRequest,
         &watcherOn<SetIssuePropertyPermissionWatcher, &SetIssueStatusRequest::textMessageId>},
        {T::SetMeetingDateTimeDurationRequest,
         &watcherOn<UpdateTextMessagePermissionWatcher,
                    &SetMeetingDateTimeDurationRequest::textMessageId>},
        {T::SetSpecificRoomPermissionsRequest,
         &watcherOn<ModeratePublicRoomPermissionWatcher,
                    &SetSpecificRoomPermissionsRequest::roomId>},
        {T::SetPersonalRoomPermissionsRequest,
         &watcherOn<ModeratePublicRoomPermissionWatcher,
                    &SetPersonalRoomPermissionsRequest::roomId>},
        {T::ClearChatHistoryRequest,
         &watcherOn<DeleteRoomPermissionWatcher, &ClearChatHistoryRequest::roomId>},
        {T::SetAutoAddNewUsersToRoomRequest,
         &watcherOn<ModeratePublicRoomPermissionWatcher, &SetAutoAddNewUsersToRoomRequest::roomId>},
        {T::SetCanUsersSelfAddToRoomRequest,
         &watcherOn<ModeratePublicRoomPermissionWatcher, &SetCanUsersSelfAddToRoomRequest::roomId>},
        {T::SetCanUsersSelfRemoveFromRoomRequest,
         &watcherOn<ModeratePublicRoomPermissionWatcher,
                    &SetCanUsersSelfRemoveFromRoomRequest::roomId>},
        {T::ClonePublicRoomRequest,
         &watcherOn<ClonePublicRoomPermissionWatcher, &ClonePublicRoomRequest::roomIdToBeCloned>},
        {T::AddUserToPublicRoomsRequest,
         &watcherOn<AddUserToPublicRoomsPermissionWatcher, &AddUserToPublicRoomsRequest::userId,
                    &AddUserToPublicRoomsRequest::roomIds>},

        {T::CreateTextMessageRequest, &createTextMessageRule},
        {T::UpdateTextMessageRequest, &updateTextMessageRule},
        {T::CreateAttachmentRequest, &createAttachmentRule},
        {T::UserSessionInfosRequest, &userSessionInfosRule},
    };
    return table;
}

} // namespace

// Keeps the engine pointer without owning it. Several rules dereference it without a test, so it
// must not be null and must outlive the checker.
PermissionChecker::PermissionChecker(qint64 userId, Engine *engine)
    : m_userId(userId)
    , m_engine(engine)
{ }

// The message's type() has to match its real class, since the rule found by that type casts the
// message without checking.
Permission PermissionChecker::checkPermission(const NetworkMessage &message) const
{
    // value() gives nullptr for a type that has no entry and adds nothing to the table. The null
    // pointer makes the condition false, and control goes on to the refusal below.
    if (const Rule rule = rules().value(message.type(), nullptr))
        return rule(message, m_userId, m_engine);
    // Answers, events and the requests that need no login never come this
    // way from a well-behaved client.
    const QString text = message.toString();
    // A refusal that comes from a rule is returned above without a log line from this method. This
    // warning therefore means that the table lacks the type, not that the user lacks a right.
    qWarning() << "Unexpected NetworkMessage:" << text;
    return Permission::denied(QStringLiteral("PermissionManager: Unexpected NetworkMessage: ")
                              + text);
}

} // namespace network_message_processor_impl
