#include "RequestHandlerFactories.h"

#include <QDebug>
#include <QHash>

#include <span>

#include "Request.h"
#include "RequestHandler.h"
#include "impl/AcceptCallRequestHandler.h"
#include "impl/AddUserToPublicRoomRequestHandler.h"
#include "impl/AddUserToPublicRoomsRequestHandler.h"
#include "impl/AppendAttachmentChunkRequestHandler.h"
#include "impl/AttachmentChunkRequestHandler.h"
#include "impl/AttachmentFileInfoRequestHandler.h"
#include "impl/AttachmentIdToLastModifiedRequestHandler.h"
#include "impl/AttachmentPagesRequestHandler.h"
#include "impl/AttachmentSummaryChecksumsRequestHandler.h"
#include "impl/AttachmentThumbnailRequestHandler.h"
#include "impl/AttachmentsRequestHandler.h"
#include "impl/BasicGlobalPermissionsRequestHandler.h"
#include "impl/BasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/BasicPublicRoomPermissionsRequestHandler.h"
#include "impl/BroadcastTextMessageRequestHandler.h"
#include "impl/CheckEmailAddressVerificationCodeRequestHandler.h"
#include "impl/ClearChatHistoryRequestHandler.h"
#include "impl/ClonePublicRoomRequestHandler.h"
#include "impl/CreateAttachmentRequestHandler.h"
#include "impl/CreatePrivateRoomRequestHandler.h"
#include "impl/CreatePublicRoomRequestHandler.h"
#include "impl/CreateTextMessageRequestHandler.h"
#include "impl/CreateUserRequestHandler.h"
#include "impl/DeleteAttachmentRequestHandler.h"
#include "impl/DeleteRoomRequestHandler.h"
#include "impl/DeleteServerCrashReportsRequestHandler.h"
#include "impl/DeleteTextMessageRequestHandler.h"
#include "impl/DeleteUserSessionRequestHandler.h"
#include "impl/DirectoryServerOptionsRequestHandler.h"
#include "impl/EndCallRequestHandler.h"
#include "impl/ForceUserToChangeItsPasswordRequestHandler.h"
#include "impl/HandshakeRequestHandler.h"
#include "impl/ImportUsersRequestHandler.h"
#include "impl/InitConnectionRequestHandler.h"
#include "impl/IsUserNameAvailableRequestHandler.h"
#include "impl/KeyFrameForScreenSharingRequiredRequestHandler.h"
#include "impl/LatestTextMessagesInRoomRequestHandler.h"
#include "impl/LoginRequestHandler.h"
#include "impl/LogoutRequestHandler.h"
#include "impl/PingRequestHandler.h"
#include "impl/PingScoresRequestHandler.h"
#include "impl/PingTimesRequestHandler.h"
#include "impl/PresenceStatusesRequestHandler.h"
#include "impl/PushNotificationOptionsRequestHandler.h"
#include "impl/RemoveUserFromPublicRoomRequestHandler.h"
#include "impl/RenameAttachmentRequestHandler.h"
#include "impl/RenamePublicRoomRequestHandler.h"
#include "impl/RenewWebApiAccessTokenRequestHandler.h"
#include "impl/RoomsByRoomIdsRequestHandler.h"
#include "impl/SearchUserRequestHandler.h"
#include "impl/SendEmailAddressVerificationCodeRequestHandler.h"
#include "impl/SendNudgeRequestHandler.h"
#include "impl/SendScreenVideoFrameRequestHandler.h"
#include "impl/SendTestEmailRequestHandler.h"
#include "impl/ServerCrashReportsRequestHandler.h"
#include "impl/ServerHealthRequestHandler.h"
#include "impl/ServerSslOptionsRequestHandler.h"
#include "impl/SetAttachmentFileChecksumRequestHandler.h"
#include "impl/SetAttachmentThumbnailRequestHandler.h"
#include "impl/SetAutoAddNewUsersToRoomRequestHandler.h"
#include "impl/SetBasicGlobalPermissionsRequestHandler.h"
#include "impl/SetBasicPrivateRoomPermissionsRequestHandler.h"
#include "impl/SetBasicPublicRoomPermissionsRequestHandler.h"
#include "impl/SetCanUsersSelfAddToRoomRequestHandler.h"
#include "impl/SetCanUsersSelfRemoveFromRoomRequestHandler.h"
#include "impl/SetDirectoryServerOptionsRequestHandler.h"
#include "impl/SetIdleStateRequestHandler.h"
#include "impl/SetIssueAssigneesRequestHandler.h"
#include "impl/SetIssueStatusRequestHandler.h"
#include "impl/SetIssueTypeRequestHandler.h"
#include "impl/SetMeetingDateTimeDurationRequestHandler.h"
#include "impl/SetPersonalGlobalPermissionsRequestHandler.h"
#include "impl/SetPersonalRoomPermissionsRequestHandler.h"
#include "impl/SetPresenceStatusRequestHandler.h"
#include "impl/SetPublicRoomModeratorRequestHandler.h"
#include "impl/SetPushNotificationEncryptionKeyRequestHandler.h"
#include "impl/SetPushNotificationOptionsRequestHandler.h"
#include "impl/SetRemoteControlEnabledRequestHandler.h"
#include "impl/SetRoomArchivedRequestHandler.h"
#include "impl/SetRoomNotificationsMutedRequestHandler.h"
#include "impl/SetRoomPinnedRequestHandler.h"
#include "impl/SetServerSslOptionsRequestHandler.h"
#include "impl/SetSmtpServerOptionsRequestHandler.h"
#include "impl/SetSpecificRoomPermissionsRequestHandler.h"
#include "impl/SetTextMessagePriorityRequestHandler.h"
#include "impl/SetTextMessageTypeRequestHandler.h"
#include "impl/SetTextMessageUserReactionRequestHandler.h"
#include "impl/SetTextMessagesReadTimestampsRequestHandler.h"
#include "impl/SetUserAdminRoleRequestHandler.h"
#include "impl/SetUserIntercomSummaryRequestHandler.h"
#include "impl/SetUserNameRequestHandler.h"
#include "impl/SetUserPasswordRequestHandler.h"
#include "impl/SetUserPictureRequestHandler.h"
#include "impl/SetUserProfileFieldsRequestHandler.h"
#include "impl/SetUserSelfRegistrationOptionsRequestHandler.h"
#include "impl/SetUserSessionSettingsRequestHandler.h"
#include "impl/SetUserStatusRequestHandler.h"
#include "impl/SetVoIPDeviceTokenRequestHandler.h"
#include "impl/SimulateServerCrashRequestHandler.h"
#include "impl/SmtpServerOptionsRequestHandler.h"
#include "impl/StartCallRequestHandler.h"
#include "impl/TestPushNotificationRequestHandler.h"
#include "impl/TextMessageIdToLastModifiedRequestHandler.h"
#include "impl/TextMessagePagesRequestHandler.h"
#include "impl/TextMessageSummaryChecksumsRequestHandler.h"
#include "impl/TextMessagesRequestHandler.h"
#include "impl/TransmitSvcVideoFrameRequestHandler.h"
#include "impl/UpdateAttachmentStateRequestHandler.h"
#include "impl/UpdateTextMessageRequestHandler.h"
#include "impl/UserIntercomSummariesRequestHandler.h"
#include "impl/UserPictureRequestHandler.h"
#include "impl/UserPicturesChecksumRequestHandler.h"
#include "impl/UserSelfRegistrationOptionsRequestHandler.h"
#include "impl/UserSelfRegistrationRequestHandler.h"
#include "impl/UserSelfRegistrationRequirementsRequestHandler.h"
#include "impl/UserSessionInfosRequestHandler.h"
#include "impl/UserThumbnailsRequestHandler.h"
#include "impl/UsersByUserIdsRequestHandler.h"
#include "impl/UsersToRoomsChartRequestHandler.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

namespace {

using Create = RequestHandler *(*)(const Request &request);

// One type of a factory's table; a type whose handler is still to be
// written has no create function and is answered as unhandled.
struct HandlerRow
{
    NetworkMessageType::Value type;
    Create create;
};

template<typename Message, typename Handler>
RequestHandler *createHandler(const Request &request)
{
    // The type code chose the row, so the class matches unless a caller
    // built a message whose code lies about its class.
    const auto *message = dynamic_cast<const Message *>(&request);
    if (!message) {
        qCritical() << "Request class does not match its type:" << request.toString();
        return nullptr;
    }
    return new Handler(*message);
}

template<typename Message, typename Handler>
constexpr HandlerRow handledBy()
{
    return {Message::kType, &createHandler<Message, Handler>};
}

constexpr HandlerRow notYetHandled(NetworkMessageType::Value type)
{
    return {type, nullptr};
}

using T = NetworkMessageType;

const HandlerRow kStatelessRows[] = {
    handledBy<HandshakeRequest, HandshakeRequestHandler>(),
    handledBy<PingRequest, PingRequestHandler>(),
    handledBy<LoginRequest, LoginRequestHandler>(),
    handledBy<InitConnectionRequest, InitConnectionRequestHandler>(),
    handledBy<IsUserNameAvailableRequest, IsUserNameAvailableRequestHandler>(),
    handledBy<UserSelfRegistrationRequirementsRequest,
              UserSelfRegistrationRequirementsRequestHandler>(),
    handledBy<UserSelfRegistrationRequest, UserSelfRegistrationRequestHandler>(),
    handledBy<SendEmailAddressVerificationCodeRequest,
              SendEmailAddressVerificationCodeRequestHandler>(),
    handledBy<CheckEmailAddressVerificationCodeRequest,
              CheckEmailAddressVerificationCodeRequestHandler>(),
};

const HandlerRow kLoggedInRows[] = {
    // Server health and crash simulation.
    handledBy<ServerHealthRequest, ServerHealthRequestHandler>(),
    handledBy<SimulateServerCrashRequest, SimulateServerCrashRequestHandler>(),
    // Bulk synchronisation.
    handledBy<TextMessagePagesRequest, TextMessagePagesRequestHandler>(),
    handledBy<UsersToRoomsChartRequest, UsersToRoomsChartRequestHandler>(),
    handledBy<TextMessagesRequest, TextMessagesRequestHandler>(),
    handledBy<LatestTextMessagesInRoomRequest, LatestTextMessagesInRoomRequestHandler>(),
    // Text-message properties.
    handledBy<SetTextMessagesReadTimestampsRequest, SetTextMessagesReadTimestampsRequestHandler>(),
    handledBy<SetTextMessageUserReactionRequest, SetTextMessageUserReactionRequestHandler>(),
    handledBy<SetTextMessageTypeRequest, SetTextMessageTypeRequestHandler>(),
    handledBy<SetTextMessagePriorityRequest, SetTextMessagePriorityRequestHandler>(),
    handledBy<SetIssueTypeRequest, SetIssueTypeRequestHandler>(),
    handledBy<SetIssueStatusRequest, SetIssueStatusRequestHandler>(),
    handledBy<SetMeetingDateTimeDurationRequest, SetMeetingDateTimeDurationRequestHandler>(),
    handledBy<BroadcastTextMessageRequest, BroadcastTextMessageRequestHandler>(),
    handledBy<ClearChatHistoryRequest, ClearChatHistoryRequestHandler>(),
    // Room settings and membership.
    handledBy<SetAutoAddNewUsersToRoomRequest, SetAutoAddNewUsersToRoomRequestHandler>(),
    handledBy<SetCanUsersSelfAddToRoomRequest, SetCanUsersSelfAddToRoomRequestHandler>(),
    handledBy<SetCanUsersSelfRemoveFromRoomRequest, SetCanUsersSelfRemoveFromRoomRequestHandler>(),
    handledBy<ClonePublicRoomRequest, ClonePublicRoomRequestHandler>(),
    handledBy<AddUserToPublicRoomsRequest, AddUserToPublicRoomsRequestHandler>(),
    // User import.
    handledBy<ImportUsersRequest, ImportUsersRequestHandler>(),
    // Server options.
    handledBy<DirectoryServerOptionsRequest, DirectoryServerOptionsRequestHandler>(),
    handledBy<SetDirectoryServerOptionsRequest, SetDirectoryServerOptionsRequestHandler>(),
    handledBy<ServerSslOptionsRequest, ServerSslOptionsRequestHandler>(),
    handledBy<SetServerSslOptionsRequest, SetServerSslOptionsRequestHandler>(),
    handledBy<PushNotificationOptionsRequest, PushNotificationOptionsRequestHandler>(),
    handledBy<SetPushNotificationOptionsRequest, SetPushNotificationOptionsRequestHandler>(),
    handledBy<TestPushNotificationRequest, TestPushNotificationRequestHandler>(),
    handledBy<SmtpServerOptionsRequest, SmtpServerOptionsRequestHandler>(),
    handledBy<SetSmtpServerOptionsRequest, SetSmtpServerOptionsRequestHandler>(),
    handledBy<UserSelfRegistrationOptionsRequest, UserSelfRegistrationOptionsRequestHandler>(),
    handledBy<SetUserSelfRegistrationOptionsRequest,
              SetUserSelfRegistrationOptionsRequestHandler>(),
    // Personal and specific permissions.
    handledBy<SetSpecificRoomPermissionsRequest, SetSpecificRoomPermissionsRequestHandler>(),
    handledBy<SetPersonalGlobalPermissionsRequest, SetPersonalGlobalPermissionsRequestHandler>(),
    handledBy<SetPersonalRoomPermissionsRequest, SetPersonalRoomPermissionsRequestHandler>(),
    // Session and administration.
    handledBy<SetUserSessionSettingsRequest, SetUserSessionSettingsRequestHandler>(),
    handledBy<ServerCrashReportsRequest, ServerCrashReportsRequestHandler>(),
    handledBy<DeleteServerCrashReportsRequest, DeleteServerCrashReportsRequestHandler>(),
    handledBy<SetIdleStateRequest, SetIdleStateRequestHandler>(),
    handledBy<SetPresenceStatusRequest, SetPresenceStatusRequestHandler>(),
    handledBy<UserSessionInfosRequest, UserSessionInfosRequestHandler>(),
    handledBy<DeleteUserSessionRequest, DeleteUserSessionRequestHandler>(),
    handledBy<ForceUserToChangeItsPasswordRequest, ForceUserToChangeItsPasswordRequestHandler>(),
    // Text messages.
    handledBy<TextMessageSummaryChecksumsRequest, TextMessageSummaryChecksumsRequestHandler>(),
    handledBy<TextMessageIdToLastModifiedRequest, TextMessageIdToLastModifiedRequestHandler>(),
    handledBy<CreateTextMessageRequest, CreateTextMessageRequestHandler>(),
    handledBy<UpdateTextMessageRequest, UpdateTextMessageRequestHandler>(),
    handledBy<DeleteTextMessageRequest, DeleteTextMessageRequestHandler>(),
    handledBy<SendNudgeRequest, SendNudgeRequestHandler>(),
    handledBy<SetIssueAssigneesRequest, SetIssueAssigneesRequestHandler>(),
    // Attachments.
    handledBy<AppendAttachmentChunkRequest, AppendAttachmentChunkRequestHandler>(),
    handledBy<AttachmentChunkRequest, AttachmentChunkRequestHandler>(),
    handledBy<AttachmentSummaryChecksumsRequest, AttachmentSummaryChecksumsRequestHandler>(),
    handledBy<AttachmentPagesRequest, AttachmentPagesRequestHandler>(),
    handledBy<AttachmentIdToLastModifiedRequest, AttachmentIdToLastModifiedRequestHandler>(),
    handledBy<UpdateAttachmentStateRequest, UpdateAttachmentStateRequestHandler>(),
    handledBy<AttachmentFileInfoRequest, AttachmentFileInfoRequestHandler>(),
    handledBy<AttachmentThumbnailRequest, AttachmentThumbnailRequestHandler>(),
    handledBy<CreateAttachmentRequest, CreateAttachmentRequestHandler>(),
    handledBy<AttachmentsRequest, AttachmentsRequestHandler>(),
    handledBy<SetAttachmentThumbnailRequest, SetAttachmentThumbnailRequestHandler>(),
    handledBy<RenameAttachmentRequest, RenameAttachmentRequestHandler>(),
    handledBy<DeleteAttachmentRequest, DeleteAttachmentRequestHandler>(),
    handledBy<SetAttachmentFileChecksumRequest, SetAttachmentFileChecksumRequestHandler>(),
    handledBy<SetUserIntercomSummaryRequest, SetUserIntercomSummaryRequestHandler>(),
    // Users.
    handledBy<UserPicturesChecksumRequest, UserPicturesChecksumRequestHandler>(),
    handledBy<UserPictureRequest, UserPictureRequestHandler>(),
    handledBy<CreateUserRequest, CreateUserRequestHandler>(),
    handledBy<UsersByUserIdsRequest, UsersByUserIdsRequestHandler>(),
    handledBy<SetUserNameRequest, SetUserNameRequestHandler>(),
    handledBy<SetUserPasswordRequest, SetUserPasswordRequestHandler>(),
    handledBy<SetUserProfileFieldsRequest, SetUserProfileFieldsRequestHandler>(),
    handledBy<SetUserAdminRoleRequest, SetUserAdminRoleRequestHandler>(),
    handledBy<SetUserPictureRequest, SetUserPictureRequestHandler>(),
    handledBy<SetUserStatusRequest, SetUserStatusRequestHandler>(),
    handledBy<SearchUserRequest, SearchUserRequestHandler>(),
    handledBy<UserThumbnailsRequest, UserThumbnailsRequestHandler>(),
    // Rooms.
    handledBy<RoomsByRoomIdsRequest, RoomsByRoomIdsRequestHandler>(),
    handledBy<CreatePublicRoomRequest, CreatePublicRoomRequestHandler>(),
    handledBy<DeleteRoomRequest, DeleteRoomRequestHandler>(),
    handledBy<RenamePublicRoomRequest, RenamePublicRoomRequestHandler>(),
    handledBy<CreatePrivateRoomRequest, CreatePrivateRoomRequestHandler>(),
    handledBy<SetRoomArchivedRequest, SetRoomArchivedRequestHandler>(),
    handledBy<SetPublicRoomModeratorRequest, SetPublicRoomModeratorRequestHandler>(),
    handledBy<SetRoomPinnedRequest, SetRoomPinnedRequestHandler>(),
    handledBy<AddUserToPublicRoomRequest, AddUserToPublicRoomRequestHandler>(),
    handledBy<RemoveUserFromPublicRoomRequest, RemoveUserFromPublicRoomRequestHandler>(),
    handledBy<SetRoomNotificationsMutedRequest, SetRoomNotificationsMutedRequestHandler>(),
    // Calls, media and presence.
    handledBy<PresenceStatusesRequest, PresenceStatusesRequestHandler>(),
    handledBy<UserIntercomSummariesRequest, UserIntercomSummariesRequestHandler>(),
    handledBy<TransmitSvcVideoFrameRequest, TransmitSvcVideoFrameRequestHandler>(),
    handledBy<StartCallRequest, StartCallRequestHandler>(),
    handledBy<EndCallRequest, EndCallRequestHandler>(),
    handledBy<AcceptCallRequest, AcceptCallRequestHandler>(),
    handledBy<SendScreenVideoFrameRequest, SendScreenVideoFrameRequestHandler>(),
    handledBy<SetRemoteControlEnabledRequest, SetRemoteControlEnabledRequestHandler>(),
    handledBy<KeyFrameForScreenSharingRequiredRequest,
              KeyFrameForScreenSharingRequiredRequestHandler>(),
    // Session and account.
    handledBy<PingScoresRequest, PingScoresRequestHandler>(),
    handledBy<PingTimesRequest, PingTimesRequestHandler>(),
    handledBy<LogoutRequest, LogoutRequestHandler>(),
    handledBy<SetVoIPDeviceTokenRequest, SetVoIPDeviceTokenRequestHandler>(),
    handledBy<SetPushNotificationEncryptionKeyRequest,
              SetPushNotificationEncryptionKeyRequestHandler>(),
    handledBy<BasicGlobalPermissionsRequest, BasicGlobalPermissionsRequestHandler>(),
    handledBy<SetBasicGlobalPermissionsRequest, SetBasicGlobalPermissionsRequestHandler>(),
    handledBy<RenewWebApiAccessTokenRequest, RenewWebApiAccessTokenRequestHandler>(),
    handledBy<BasicPublicRoomPermissionsRequest, BasicPublicRoomPermissionsRequestHandler>(),
    handledBy<SetBasicPublicRoomPermissionsRequest, SetBasicPublicRoomPermissionsRequestHandler>(),
    handledBy<BasicPrivateRoomPermissionsRequest, BasicPrivateRoomPermissionsRequestHandler>(),
    handledBy<SetBasicPrivateRoomPermissionsRequest,
              SetBasicPrivateRoomPermissionsRequestHandler>(),
    handledBy<SendTestEmailRequest, SendTestEmailRequestHandler>(),
};

using RowIndex = QHash<qint16, const HandlerRow *>;

RowIndex indexOf(std::span<const HandlerRow> rows)
{
    RowIndex index;
    for (const HandlerRow &row : rows) {
        index.insert(qint16(row.type), &row);
    }
    return index;
}

const RowIndex &statelessIndex()
{
    static const RowIndex kIndex = indexOf(kStatelessRows);
    return kIndex;
}

const RowIndex &loggedInIndex()
{
    static const RowIndex kIndex = indexOf(kLoggedInRows);
    return kIndex;
}

RequestHandler *create(const RowIndex &index, const Request &request)
{
    const HandlerRow *row = index.value(request.type().toInt16());
    if (!row || !row->create) {
        return nullptr;
    }
    return row->create(request);
}

} // namespace

RequestHandler *createStatelessRequestHandler(const Request &request, QuorixServer *server,
                                              TcpConnection *connection)
{
    RequestHandler *handler = create(statelessIndex(), request);
    if (handler) {
        handler->init(-1, QByteArray(), server, connection);
    }
    return handler;
}

RequestHandler *createRequestHandler(const Request &request, qint64 userId,
                                     const QByteArray &userSessionId, QuorixServer *server,
                                     TcpConnection *connection)
{
    RequestHandler *handler = create(loggedInIndex(), request);
    if (handler) {
        handler->init(userId, userSessionId, server, connection);
    }
    return handler;
}

bool isStatelessRequestType(NetworkMessageType type)
{
    return statelessIndex().contains(type.toInt16());
}

} // namespace network_message_processor_impl
