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
#include "ClonePublicRoomRequest.h"
#include "ClonePublicRoomResponse.h"
#include "DeleteRoomRequest.h"
#include "RenamePublicRoomRequest.h"
#include "SetRoomArchivedRequest.h"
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
    /* End of rooms, memberships, accounts, sign-up, settings, permissions, calls, presence */
// clang-format on
