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

// clang-format off
#define QUORIX_MESSAGE_CLASSES(X) \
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
    X(InviteDeclinedEvent, void)
// clang-format on
