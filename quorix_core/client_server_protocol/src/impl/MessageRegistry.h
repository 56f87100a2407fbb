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
#include "CreatePrivateRoomResponse.h"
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

// clang-format off
#define QUORIX_MESSAGE_CLASSES(X) \
    X(ServerErrorEvent, void) \
    X(SetUserAdminRoleRequest, SetUserAdminRoleResponse) \
    X(SetUserAdminRoleResponse, void) \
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
    X(CreatePublicRoomResponse, void) \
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
    X(SetUserIntercomSummaryResponse, void)
// clang-format on
