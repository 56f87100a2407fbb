#pragma once

// Every message class that is built, X(Class, ErrorResponseClass): the
// decoder, clone and Response::createErrorResponse expand their cases from
// this list. ErrorResponseClass is the response that
// Response::createErrorResponse builds for a request class, void for every
// other row. A type code without a row is decoded and cloned as
// "Unhandled case:". Codes outside the type table (374, 375) may have rows:
// clone copies them, the decoder never meets them.
#include "ServerErrorEvent.h"
#include "SetUserAdminRoleRequest.h"
// Login, synchronisation, call, media, session and change messages
#include "AcceptCallRequest.h"
#include "AcceptInviteRequest.h"
#include "AcceptInviteResponse.h"
#include "AttachmentChecksumCalculationProgressBroadcast.h"
#include "AttachmentCreatedEvent.h"
#include "AttachmentDeletedEvent.h"
#include "AttachmentUpdatedEvent.h"
#include "AttachmentUploadProgressEvent.h"
#include "AudioFrameEvent.h"
#include "BasicGlobalPermissionsChangedEvent.h"
#include "BasicPrivateRoomPermissionsChangedEvent.h"
#include "BasicPublicRoomPermissionsChangedEvent.h"
#include "CallAcceptedEvent.h"
#include "CallEndedEvent.h"
#include "CameraSnapshotBroadcast.h"
#include "DeclineInviteRequest.h"
#include "DeclineInviteResponse.h"
#include "DirectoryServerOptionsChangedEvent.h"
#include "EndCallRequest.h"
#include "IncomingCallEvent.h"
#include "InviteAcceptedEvent.h"
#include "InviteDeclinedEvent.h"
#include "InviteReceivedEvent.h"
#include "KeyFrameForScreenSharingRequiredEvent.h"
#include "KeyFrameForScreenSharingRequiredRequest.h"
#include "LoginResponse.h"
#include "LogoutRequest.h"
#include "MoveAttachmentRequest.h"
#include "MoveAttachmentResponse.h"
#include "NotifyScreenSharingFinishedCommand.h"
#include "PresenceStatusChangedEvent.h"
#include "PushNotificationOptionsChangedEvent.h"
#include "RemoteControlEnabledEvent.h"
#include "RemoteUserInputEvent.h"
#include "ScreenVideoFrameEvent.h"
#include "SendInviteRequest.h"
#include "SendInviteResponse.h"
#include "SendScreenVideoFrameRequest.h"
#include "SendTestEmailRequest.h"
#include "SendTestEmailResponse.h"
#include "ServerSslOptionsChangedEvent.h"
#include "SetPushNotificationEncryptionKeyRequest.h"
#include "SetRemoteControlEnabledRequest.h"
#include "SetVoIPDeviceTokenRequest.h"
#include "SmtpServerOptionsChangedEvent.h"
#include "SvcVideoFrameEvent.h"
#include "SvcVideoFrameEventConfirmationCommand.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageDeletedEvent.h"
#include "TextMessagePagesResponse.h"
#include "TextMessageUpdatedEvent.h"
#include "TransmitAudioFrameCommand.h"
#include "TransmitSvcVideoFrameRequest.h"
#include "TransmitSvcVideoFrameResponse.h"
#include "TypingStateBroadcast.h"
#include "UserIntercomSummaryUpdatedEvent.h"
#include "UserPictureChangedEvent.h"
#include "UserSelfRegistrationOptionsChangedEvent.h"
#include "UserSessionCreatedEvent.h"
#include "UserSessionDeletedEvent.h"
#include "UserSessionInfoUpdatedEvent.h"
#include "UserThumbnailsRequest.h"
#include "UserThumbnailsResponse.h"
#include "UsersToRoomsChartResponse.h"

// Connection set-up, login, sessions, health, text messages and attachments
#include "AttachmentIdToLastModifiedRequest.h"
#include "AttachmentPagesRequest.h"
#include "AttachmentSummaryChecksumsRequest.h"
#include "AttachmentsRequest.h"
#include "BroadcastTextMessageRequest.h"
#include "ClearChatHistoryRequest.h"
#include "CreateAttachmentRequest.h"
#include "CreateTextMessageRequest.h"
#include "DeleteAttachmentRequest.h"
#include "DeleteServerCrashReportsRequest.h"
#include "DeleteTextMessageRequest.h"
#include "DeleteUserSessionRequest.h"
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "InitConnectionRequest.h"
#include "InitConnectionResponse.h"
#include "LatestTextMessagesInRoomRequest.h"
#include "LatestTextMessagesInRoomResponse.h"
#include "LoginRequest.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "PingScoresRequest.h"
#include "PingTimesRequest.h"
#include "RenameAttachmentRequest.h"
#include "RenewWebApiAccessTokenRequest.h"
#include "SendNudgeRequest.h"
#include "ServerCrashReportsRequest.h"
#include "ServerCrashReportsResponse.h"
#include "ServerHealthRequest.h"
#include "ServerHealthResponse.h"
#include "SetIssueAssigneesRequest.h"
#include "SetIssueStatusRequest.h"
#include "SetIssueTypeRequest.h"
#include "SetMeetingDateTimeDurationRequest.h"
#include "SetTextMessagePriorityRequest.h"
#include "SetTextMessageTypeRequest.h"
#include "SetTextMessageUserReactionRequest.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "SetUserSessionSettingsRequest.h"
#include "SimulateServerCrashRequest.h"
#include "TextMessageIdToLastModifiedRequest.h"
#include "TextMessagePagesRequest.h"
#include "TextMessageSummaryChecksumsRequest.h"
#include "TextMessagesRequest.h"
#include "TextMessagesResponse.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UpdateTextMessageRequest.h"
#include "UserSessionInfosRequest.h"
#include "UserSessionInfosResponse.h"
// Responses with entities and sync data, attachment transfer, presence and intercom.
#include "AppendAttachmentChunkRequest.h"
#include "AppendAttachmentChunkResponse.h"
#include "AttachmentChunkRequest.h"
#include "AttachmentChunkResponse.h"
#include "AttachmentFileInfoRequest.h"
#include "AttachmentFileInfoResponse.h"
#include "AttachmentIdToLastModifiedResponse.h"
#include "AttachmentPagesResponse.h"
#include "AttachmentSummaryChecksumsResponse.h"
#include "AttachmentThumbnailRequest.h"
#include "AttachmentThumbnailResponse.h"
#include "AttachmentsResponse.h"
#include "BasicGlobalPermissionsResponse.h"
#include "BasicPrivateRoomPermissionsResponse.h"
#include "BasicPublicRoomPermissionsResponse.h"
#include "CreateAttachmentResponse.h"
#include "CreatePrivateRoomRequest.h"
#include "CreatePrivateRoomResponse.h"
#include "CreatePublicRoomRequest.h"
#include "CreatePublicRoomResponse.h"
#include "CreateTextMessageResponse.h"
#include "CreateUserResponse.h"
#include "NudgeEvent.h"
#include "PingScoresResponse.h"
#include "PingTimesResponse.h"
#include "PresenceStatusesRequest.h"
#include "PresenceStatusesResponse.h"
#include "RenewWebApiAccessTokenResponse.h"
#include "RoomsByRoomIdsResponse.h"
#include "SearchUserRequest.h"
#include "SearchUserResponse.h"
#include "SetAttachmentFileChecksumRequest.h"
#include "SetAttachmentThumbnailRequest.h"
#include "SetUserIntercomSummaryRequest.h"
#include "SetUserNameResponse.h"
#include "SetUserPasswordResponse.h"
#include "SetUserPictureRequest.h"
#include "TextMessageIdToLastModifiedResponse.h"
#include "TextMessageSummaryChecksumsResponse.h"
#include "UpdateAttachmentStateRequest.h"
#include "UpdateTextMessageResponse.h"
#include "UserIntercomSummariesResponse.h"
#include "UserPictureResponse.h"
#include "UserPicturesChecksumResponse.h"
#include "UsersByUserIdsResponse.h"

// Rooms, memberships, accounts, sign-up, settings, permissions, calls, presence
#include "AddUserToPublicRoomRequest.h"
#include "AddUserToPublicRoomsRequest.h"
#include "AddUserToPublicRoomsResponse.h"
#include "BasicGlobalPermissionsRequest.h"
#include "BasicPrivateRoomPermissionsRequest.h"
#include "BasicPublicRoomPermissionsRequest.h"
#include "CheckEmailAddressVerificationCodeRequest.h"
#include "ClonePublicRoomRequest.h"
#include "ClonePublicRoomResponse.h"
#include "CreateUserRequest.h"
#include "DataSyncRequiredEvent.h"
#include "DeleteRoomRequest.h"
#include "DirectoryServerOptionsRequest.h"
#include "DirectoryServerOptionsResponse.h"
#include "ForceUserToChangeItsPasswordRequest.h"
#include "ForceUserToChangeItsPasswordResponse.h"
#include "ImportUsersRequest.h"
#include "ImportUsersResponse.h"
#include "IsUserNameAvailableRequest.h"
#include "PushNotificationOptionsRequest.h"
#include "PushNotificationOptionsResponse.h"
#include "RemoveUserFromPublicRoomRequest.h"
#include "RenamePublicRoomRequest.h"
#include "RoomsByRoomIdsRequest.h"
#include "ScreenSharingFinishedEvent.h"
#include "SendEmailAddressVerificationCodeRequest.h"
#include "ServerSslOptionsRequest.h"
#include "ServerSslOptionsResponse.h"
#include "SetAutoAddNewUsersToRoomRequest.h"
#include "SetBasicGlobalPermissionsRequest.h"
#include "SetBasicPrivateRoomPermissionsRequest.h"
#include "SetBasicPublicRoomPermissionsRequest.h"
#include "SetCanUsersSelfAddToRoomRequest.h"
#include "SetCanUsersSelfRemoveFromRoomRequest.h"
#include "SetDirectoryServerOptionsRequest.h"
#include "SetIdleStateRequest.h"
#include "SetPersonalGlobalPermissionsRequest.h"
#include "SetPersonalRoomPermissionsRequest.h"
#include "SetPresenceStatusRequest.h"
#include "SetPublicRoomModeratorRequest.h"
#include "SetPushNotificationOptionsRequest.h"
#include "SetRoomArchivedRequest.h"
#include "SetRoomNotificationsMutedRequest.h"
#include "SetRoomPinnedRequest.h"
#include "SetServerSslOptionsRequest.h"
#include "SetSmtpServerOptionsRequest.h"
#include "SetSpecificRoomPermissionsRequest.h"
#include "SetUserNameRequest.h"
#include "SetUserPasswordRequest.h"
#include "SetUserProfileFieldsRequest.h"
#include "SetUserSelfRegistrationOptionsRequest.h"
#include "SetUserStatusRequest.h"
#include "SmtpServerOptionsRequest.h"
#include "SmtpServerOptionsResponse.h"
#include "StartCallRequest.h"
#include "TestPushNotificationRequest.h"
#include "UserIntercomSummariesRequest.h"
#include "UserPictureRequest.h"
#include "UserPicturesChecksumRequest.h"
#include "UserSelfRegistrationOptionsRequest.h"
#include "UserSelfRegistrationOptionsResponse.h"
#include "UserSelfRegistrationRequest.h"
#include "UserSelfRegistrationRequirementsRequest.h"
#include "UsersByUserIdsRequest.h"
#include "UsersToRoomsChartRequest.h"
// End of rooms, memberships, accounts, sign-up, settings, permissions, calls, presence

// clang-format off
#define QUORIX_MESSAGE_CLASSES(X) \
    /* Connection set-up, login, sessions, health, text messages and attachments */ \
    X(HandshakeRequest, HandshakeResponse) \
    X(HandshakeResponse, void) \
    X(PingRequest, PingResponse) \
    X(PingResponse, void) \
    X(InitConnectionRequest, InitConnectionResponse) \
    X(InitConnectionResponse, void) \
    X(UdpCryptKeyChangedEvent, void) \
    X(LoginRequest, LoginResponse) \
    X(SetUserSessionSettingsRequest, SetUserSessionSettingsResponse) \
    X(SetUserSessionSettingsResponse, void) \
    X(RenewWebApiAccessTokenRequest, void) \
    X(UserSessionInfosRequest, void) \
    X(UserSessionInfosResponse, void) \
    X(DeleteUserSessionRequest, DeleteUserSessionResponse) \
    X(DeleteUserSessionResponse, void) \
    X(ServerHealthRequest, void) \
    X(ServerHealthResponse, void) \
    X(SimulateServerCrashRequest, SimulateServerCrashResponse) \
    X(SimulateServerCrashResponse, void) \
    X(PingScoresRequest, void) \
    X(PingTimesRequest, void) \
    X(ServerCrashReportsRequest, void) \
    X(ServerCrashReportsResponse, void) \
    X(DeleteServerCrashReportsRequest, DeleteServerCrashReportsResponse) \
    X(DeleteServerCrashReportsResponse, void) \
    X(CreateTextMessageRequest, CreateTextMessageResponse) \
    X(UpdateTextMessageRequest, UpdateTextMessageResponse) \
    X(DeleteTextMessageRequest, DeleteTextMessageResponse) \
    X(DeleteTextMessageResponse, void) \
    X(SendNudgeRequest, SendNudgeResponse) \
    X(SendNudgeResponse, void) \
    X(ClearChatHistoryRequest, void) \
    X(ClearChatHistoryResponse, void) \
    X(BroadcastTextMessageRequest, void) \
    X(BroadcastTextMessageResponse, void) \
    X(SetTextMessagesReadTimestampsRequest, SetTextMessagesReadTimestampsResponse) \
    X(SetTextMessagesReadTimestampsResponse, void) \
    X(LatestTextMessagesInRoomRequest, void) \
    X(LatestTextMessagesInRoomResponse, void) \
    X(TextMessageSummaryChecksumsRequest, void) \
    X(TextMessagePagesRequest, void) \
    X(TextMessageIdToLastModifiedRequest, void) \
    X(TextMessagesRequest, void) \
    X(TextMessagesResponse, void) \
    X(SetIssueAssigneesRequest, SetIssueAssigneesResponse) \
    X(SetIssueAssigneesResponse, void) \
    X(SetIssueTypeRequest, SetIssueTypeResponse) \
    X(SetIssueTypeResponse, void) \
    X(SetIssueStatusRequest, SetIssueStatusResponse) \
    X(SetIssueStatusResponse, void) \
    X(SetMeetingDateTimeDurationRequest, SetMeetingDateTimeDurationResponse) \
    X(SetMeetingDateTimeDurationResponse, void) \
    X(SetTextMessagePriorityRequest, SetTextMessagePriorityResponse) \
    X(SetTextMessagePriorityResponse, void) \
    X(SetTextMessageTypeRequest, SetTextMessageTypeResponse) \
    X(SetTextMessageTypeResponse, void) \
    X(SetTextMessageUserReactionRequest, SetTextMessageUserReactionResponse) \
    X(SetTextMessageUserReactionResponse, void) \
    X(CreateAttachmentRequest, void) \
    X(AttachmentSummaryChecksumsRequest, void) \
    X(AttachmentPagesRequest, void) \
    X(AttachmentIdToLastModifiedRequest, void) \
    X(AttachmentsRequest, void) \
    X(RenameAttachmentRequest, RenameAttachmentResponse) \
    X(RenameAttachmentResponse, void) \
    X(DeleteAttachmentRequest, DeleteAttachmentResponse) \
    X(DeleteAttachmentResponse, void) \
    X(ServerErrorEvent, void) \
    X(SetUserAdminRoleRequest, SetUserAdminRoleResponse) \
    X(SetUserAdminRoleResponse, void) \
    /* Login, synchronisation, call, media, session and change messages */ \
    X(LoginResponse, void) \
    X(UsersToRoomsChartResponse, void) \
    X(TextMessagePagesResponse, void) \
    X(EndCallRequest, EndCallResponse) \
    X(EndCallResponse, void) \
    X(AcceptCallRequest, AcceptCallResponse) \
    X(AcceptCallResponse, void) \
    X(SendScreenVideoFrameRequest, SendScreenVideoFrameResponse) \
    X(SendScreenVideoFrameResponse, void) \
    X(ScreenVideoFrameEvent, void) \
    X(KeyFrameForScreenSharingRequiredRequest, void) \
    X(KeyFrameForScreenSharingRequiredResponse, void) \
    X(KeyFrameForScreenSharingRequiredEvent, void) \
    X(SetRemoteControlEnabledRequest, SetRemoteControlEnabledResponse) \
    X(SetRemoteControlEnabledResponse, void) \
    X(RemoteControlEnabledEvent, void) \
    X(TransmitSvcVideoFrameRequest, void) \
    X(TransmitSvcVideoFrameResponse, void) \
    X(SvcVideoFrameEvent, void) \
    X(LogoutRequest, LogoutResponse) \
    X(LogoutResponse, void) \
    X(SetVoIPDeviceTokenRequest, SetVoIPDeviceTokenResponse) \
    X(SetVoIPDeviceTokenResponse, void) \
    X(SetPushNotificationEncryptionKeyRequest, SetPushNotificationEncryptionKeyResponse) \
    X(SetPushNotificationEncryptionKeyResponse, void) \
    X(SendTestEmailRequest, void) \
    X(SendTestEmailResponse, void) \
    X(UserThumbnailsRequest, void) \
    X(UserThumbnailsResponse, void) \
    X(PresenceStatusChangedEvent, void) \
    X(TextMessageCreatedEvent, void) \
    X(TextMessageUpdatedEvent, void) \
    X(TextMessageDeletedEvent, void) \
    X(AttachmentCreatedEvent, void) \
    X(AttachmentUpdatedEvent, void) \
    X(AttachmentDeletedEvent, void) \
    X(AttachmentUploadProgressEvent, void) \
    X(AttachmentChecksumCalculationProgressBroadcast, void) \
    X(IncomingCallEvent, void) \
    X(CallAcceptedEvent, void) \
    X(CallEndedEvent, void) \
    X(UserIntercomSummaryUpdatedEvent, void) \
    X(TransmitAudioFrameCommand, void) \
    X(AudioFrameEvent, void) \
    X(SvcVideoFrameEventConfirmationCommand, void) \
    X(CameraSnapshotBroadcast, void) \
    X(TypingStateBroadcast, void) \
    X(NotifyScreenSharingFinishedCommand, void) \
    X(RemoteUserInputEvent, void) \
    X(UserPictureChangedEvent, void) \
    X(UserSessionCreatedEvent, void) \
    X(UserSessionDeletedEvent, void) \
    X(UserSessionInfoUpdatedEvent, void) \
    X(BasicGlobalPermissionsChangedEvent, void) \
    X(BasicPublicRoomPermissionsChangedEvent, void) \
    X(BasicPrivateRoomPermissionsChangedEvent, void) \
    X(DirectoryServerOptionsChangedEvent, void) \
    X(ServerSslOptionsChangedEvent, void) \
    X(PushNotificationOptionsChangedEvent, void) \
    X(SmtpServerOptionsChangedEvent, void) \
    X(UserSelfRegistrationOptionsChangedEvent, void) \
    X(SendInviteRequest, SendInviteResponse) \
    X(SendInviteResponse, void) \
    X(InviteReceivedEvent, void) \
    X(AcceptInviteRequest, AcceptInviteResponse) \
    X(AcceptInviteResponse, void) \
    X(InviteAcceptedEvent, void) \
    X(DeclineInviteRequest, DeclineInviteResponse) \
    X(DeclineInviteResponse, void) \
    X(InviteDeclinedEvent, void) \
    X(MoveAttachmentRequest, void) \
    X(MoveAttachmentResponse, void) \
    /* Responses with entities and sync data, attachment transfer, presence and intercom. */ \
    X(PingScoresResponse, void) \
    X(PingTimesResponse, void) \
    X(RenewWebApiAccessTokenResponse, void) \
    X(CreateTextMessageResponse, void) \
    X(UpdateTextMessageResponse, void) \
    X(TextMessageSummaryChecksumsResponse, void) \
    X(TextMessageIdToLastModifiedResponse, void) \
    X(NudgeEvent, void) \
    X(AttachmentIdToLastModifiedResponse, void) \
    X(AttachmentSummaryChecksumsResponse, void) \
    X(CreateAttachmentResponse, void) \
    X(AttachmentsResponse, void) \
    X(AttachmentPagesResponse, void) \
    X(AttachmentFileInfoRequest, void) \
    X(AttachmentFileInfoResponse, void) \
    X(UpdateAttachmentStateRequest, UpdateAttachmentStateResponse) \
    X(UpdateAttachmentStateResponse, void) \
    X(SetAttachmentFileChecksumRequest, SetAttachmentFileChecksumResponse) \
    X(SetAttachmentFileChecksumResponse, void) \
    X(AppendAttachmentChunkRequest, void) \
    X(AppendAttachmentChunkResponse, void) \
    X(AttachmentChunkRequest, void) \
    X(AttachmentChunkResponse, void) \
    X(AttachmentThumbnailRequest, void) \
    X(AttachmentThumbnailResponse, void) \
    X(SetAttachmentThumbnailRequest, SetAttachmentThumbnailResponse) \
    X(SetAttachmentThumbnailResponse, void) \
    X(RoomsByRoomIdsResponse, void) \
    X(CreatePublicRoomRequest, CreatePublicRoomResponse) \
    X(CreatePublicRoomResponse, void) \
    X(CreatePrivateRoomRequest, CreatePrivateRoomResponse) \
    X(CreatePrivateRoomResponse, void) \
    X(SearchUserRequest, void) \
    X(SearchUserResponse, void) \
    X(UsersByUserIdsResponse, void) \
    X(SetUserPictureRequest, SetUserPictureResponse) \
    X(SetUserPictureResponse, void) \
    X(UserPictureResponse, void) \
    X(UserPicturesChecksumResponse, void) \
    X(CreateUserResponse, void) \
    X(SetUserNameResponse, void) \
    X(SetUserPasswordResponse, void) \
    X(BasicGlobalPermissionsResponse, void) \
    X(BasicPublicRoomPermissionsResponse, void) \
    X(BasicPrivateRoomPermissionsResponse, void) \
    X(PresenceStatusesRequest, void) \
    X(PresenceStatusesResponse, void) \
    X(UserIntercomSummariesResponse, void) \
    X(SetUserIntercomSummaryRequest, SetUserIntercomSummaryResponse) \
    X(SetUserIntercomSummaryResponse, void) \
    /* Rooms, memberships, accounts, sign-up, settings, permissions, calls, presence */ \
    X(DeleteRoomRequest, DeleteRoomResponse) \
    X(DeleteRoomResponse, void) \
    X(RenamePublicRoomRequest, RenamePublicRoomResponse) \
    X(RenamePublicRoomResponse, void) \
    X(SetRoomArchivedRequest, SetRoomArchivedResponse) \
    X(SetRoomArchivedResponse, void) \
    X(ClonePublicRoomRequest, void) \
    X(ClonePublicRoomResponse, void) \
    X(UsersToRoomsChartRequest, void) \
    X(RoomsByRoomIdsRequest, void) \
    X(SetPublicRoomModeratorRequest, SetPublicRoomModeratorResponse) \
    X(SetPublicRoomModeratorResponse, void) \
    X(AddUserToPublicRoomRequest, AddUserToPublicRoomResponse) \
    X(AddUserToPublicRoomResponse, void) \
    X(RemoveUserFromPublicRoomRequest, RemoveUserFromPublicRoomResponse) \
    X(RemoveUserFromPublicRoomResponse, void) \
    X(AddUserToPublicRoomsRequest, AddUserToPublicRoomsResponse) \
    X(AddUserToPublicRoomsResponse, void) \
    X(SetRoomPinnedRequest, SetRoomPinnedResponse) \
    X(SetRoomPinnedResponse, void) \
    X(SetRoomNotificationsMutedRequest, SetRoomNotificationsMutedResponse) \
    X(SetRoomNotificationsMutedResponse, void) \
    X(SetAutoAddNewUsersToRoomRequest, void) \
    X(SetAutoAddNewUsersToRoomResponse, void) \
    X(SetCanUsersSelfAddToRoomRequest, void) \
    X(SetCanUsersSelfAddToRoomResponse, void) \
    X(SetCanUsersSelfRemoveFromRoomRequest, void) \
    X(SetCanUsersSelfRemoveFromRoomResponse, void) \
    X(DataSyncRequiredEvent, void) \
    X(CreateUserRequest, void) \
    X(SetUserNameRequest, void) \
    X(SetUserPasswordRequest, void) \
    X(SetUserProfileFieldsRequest, SetUserProfileFieldsResponse) \
    X(SetUserProfileFieldsResponse, void) \
    X(SetUserStatusRequest, SetUserStatusResponse) \
    X(SetUserStatusResponse, void) \
    X(ForceUserToChangeItsPasswordRequest, void) \
    X(ForceUserToChangeItsPasswordResponse, void) \
    X(ImportUsersRequest, void) \
    X(ImportUsersResponse, void) \
    X(UserPicturesChecksumRequest, void) \
    X(UserPictureRequest, void) \
    X(UsersByUserIdsRequest, void) \
    X(BasicGlobalPermissionsRequest, void) \
    X(SetBasicGlobalPermissionsRequest, SetBasicGlobalPermissionsResponse) \
    X(SetBasicGlobalPermissionsResponse, void) \
    X(BasicPublicRoomPermissionsRequest, void) \
    X(SetBasicPublicRoomPermissionsRequest, SetBasicPublicRoomPermissionsResponse) \
    X(SetBasicPublicRoomPermissionsResponse, void) \
    X(BasicPrivateRoomPermissionsRequest, void) \
    X(SetBasicPrivateRoomPermissionsRequest, SetBasicPrivateRoomPermissionsResponse) \
    X(SetBasicPrivateRoomPermissionsResponse, void) \
    X(SetSpecificRoomPermissionsRequest, SetSpecificRoomPermissionsResponse) \
    X(SetSpecificRoomPermissionsResponse, void) \
    X(SetPersonalGlobalPermissionsRequest, SetPersonalGlobalPermissionsResponse) \
    X(SetPersonalGlobalPermissionsResponse, void) \
    X(SetPersonalRoomPermissionsRequest, SetPersonalRoomPermissionsResponse) \
    X(SetPersonalRoomPermissionsResponse, void) \
    X(StartCallRequest, StartCallResponse) \
    X(StartCallResponse, void) \
    X(SetPresenceStatusRequest, SetPresenceStatusResponse) \
    X(SetPresenceStatusResponse, void) \
    X(SetIdleStateRequest, SetIdleStateResponse) \
    X(SetIdleStateResponse, void) \
    X(UserIntercomSummariesRequest, void) \
    X(ScreenSharingFinishedEvent, void) \
    X(UserSelfRegistrationRequirementsRequest, void) \
    X(UserSelfRegistrationRequirementsResponse, void) \
    X(IsUserNameAvailableRequest, void) \
    X(IsUserNameAvailableResponse, void) \
    X(SendEmailAddressVerificationCodeRequest, void) \
    X(SendEmailAddressVerificationCodeResponse, void) \
    X(CheckEmailAddressVerificationCodeRequest, void) \
    X(CheckEmailAddressVerificationCodeResponse, void) \
    X(UserSelfRegistrationRequest, void) \
    X(UserSelfRegistrationResponse, void) \
    X(UserSelfRegistrationOptionsRequest, void) \
    X(UserSelfRegistrationOptionsResponse, void) \
    X(SetUserSelfRegistrationOptionsRequest, void) \
    X(SetUserSelfRegistrationOptionsResponse, void) \
    X(SmtpServerOptionsRequest, void) \
    X(SmtpServerOptionsResponse, void) \
    X(SetSmtpServerOptionsRequest, void) \
    X(SetSmtpServerOptionsResponse, void) \
    X(PushNotificationOptionsRequest, void) \
    X(PushNotificationOptionsResponse, void) \
    X(SetPushNotificationOptionsRequest, void) \
    X(SetPushNotificationOptionsResponse, void) \
    X(TestPushNotificationRequest, void) \
    X(TestPushNotificationResponse, void) \
    X(ServerSslOptionsRequest, void) \
    X(ServerSslOptionsResponse, void) \
    X(SetServerSslOptionsRequest, void) \
    X(SetServerSslOptionsResponse, void) \
    X(DirectoryServerOptionsRequest, void) \
    X(DirectoryServerOptionsResponse, void) \
    X(SetDirectoryServerOptionsRequest, void) \
    X(SetDirectoryServerOptionsResponse, void) \
    /* End of rooms, memberships, accounts, sign-up, settings, permissions, calls, presence */
// clang-format on
