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
    X(ServerErrorEvent, void) \
    X(SetUserAdminRoleRequest, SetUserAdminRoleResponse) \
    X(SetUserAdminRoleResponse, void) \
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
