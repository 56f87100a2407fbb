/*
 * Defines the request to delete a room and its reply, with the null form of each kept apart from
 * the filled one.
 */
#include "DeleteRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DeleteRoomRequest::DeleteRoomRequest()
    : Request(kType)
{ }

DeleteRoomRequest::DeleteRoomRequest(qint32 requestId, qint64 roomId)
    : Request(kType, requestId)
    , m_roomId(roomId)
{ }

QUORIX_MESSAGE(DeleteRoomRequest)

DeleteRoomResponse::DeleteRoomResponse()
    : Response(kType)
{ }

// The error alone tells success from failure.
DeleteRoomResponse::DeleteRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(DeleteRoomResponse)

} // namespace client_server_protocol
