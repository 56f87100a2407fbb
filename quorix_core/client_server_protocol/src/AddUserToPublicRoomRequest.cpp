/*
 * Builds the request to add one user to one public room and the matching response. Every
 * constructor passes the class's own kType to the base, so callers never supply it.
 */
#include "AddUserToPublicRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AddUserToPublicRoomRequest::AddUserToPublicRoomRequest()
    : Request(kType)
{ }

AddUserToPublicRoomRequest::AddUserToPublicRoomRequest(qint32 requestId, qint64 userId,
                                                       qint64 roomId)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_roomId(roomId)
{ }

QUORIX_MESSAGE(AddUserToPublicRoomRequest)

AddUserToPublicRoomResponse::AddUserToPublicRoomResponse()
    : Response(kType)
{ }

AddUserToPublicRoomResponse::AddUserToPublicRoomResponse(qint32 requestId,
                                                         const ResponseError &error)
    : Response(kType, requestId, error)
{ }

// Expanded once more because the response declares its own three conversion functions.
QUORIX_MESSAGE(AddUserToPublicRoomResponse)

} // namespace client_server_protocol
