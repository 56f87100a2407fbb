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

// Connection set-up, login, sessions, health, text messages and attachments
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "InitConnectionRequest.h"
#include "InitConnectionResponse.h"
#include "UdpCryptKeyChangedEvent.h"
#include "LoginRequest.h"
#include "SetUserSessionSettingsRequest.h"
#include "RenewWebApiAccessTokenRequest.h"
#include "UserSessionInfosRequest.h"
#include "UserSessionInfosResponse.h"
#include "DeleteUserSessionRequest.h"
#include "ServerHealthRequest.h"
#include "ServerHealthResponse.h"
#include "SimulateServerCrashRequest.h"
#include "PingScoresRequest.h"
#include "PingTimesRequest.h"
#include "ServerCrashReportsRequest.h"
#include "ServerCrashReportsResponse.h"
#include "DeleteServerCrashReportsRequest.h"
#include "CreateTextMessageRequest.h"
#include "UpdateTextMessageRequest.h"
#include "DeleteTextMessageRequest.h"
#include "SendNudgeRequest.h"
#include "ClearChatHistoryRequest.h"
#include "BroadcastTextMessageRequest.h"
#include "SetTextMessagesReadTimestampsRequest.h"
#include "LatestTextMessagesInRoomRequest.h"
#include "LatestTextMessagesInRoomResponse.h"
#include "TextMessageSummaryChecksumsRequest.h"
#include "TextMessagePagesRequest.h"
#include "TextMessageIdToLastModifiedRequest.h"
#include "TextMessagesRequest.h"
#include "TextMessagesResponse.h"
#include "SetIssueAssigneesRequest.h"
#include "SetIssueTypeRequest.h"
#include "SetIssueStatusRequest.h"
#include "SetMeetingDateTimeDurationRequest.h"
#include "SetTextMessagePriorityRequest.h"
#include "SetTextMessageTypeRequest.h"
#include "SetTextMessageUserReactionRequest.h"
#include "CreateAttachmentRequest.h"
#include "AttachmentSummaryChecksumsRequest.h"
#include "AttachmentPagesRequest.h"
#include "AttachmentIdToLastModifiedRequest.h"
#include "AttachmentsRequest.h"
#include "RenameAttachmentRequest.h"
#include "DeleteAttachmentRequest.h"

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
    X(LoginRequest, void) \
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
    X(CreateTextMessageRequest, void) \
    X(UpdateTextMessageRequest, void) \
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
    X(SetUserAdminRoleResponse, void)
// clang-format on
