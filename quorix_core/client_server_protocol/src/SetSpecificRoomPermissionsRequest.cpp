#include "SetSpecificRoomPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetSpecificRoomPermissionsRequest::SetSpecificRoomPermissionsRequest()
    : Request(kType)
{ }

SetSpecificRoomPermissionsRequest::SetSpecificRoomPermissionsRequest(
    qint32 requestId, qint64 roomId, const RoomPermissions &specificRoomPermissions)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_specificRoomPermissions(specificRoomPermissions)
{ }

QUORIX_MESSAGE(SetSpecificRoomPermissionsRequest)

SetSpecificRoomPermissionsResponse::SetSpecificRoomPermissionsResponse()
    : Response(kType)
{ }

SetSpecificRoomPermissionsResponse::SetSpecificRoomPermissionsResponse(qint32 requestId,
                                                                       const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetSpecificRoomPermissionsResponse)

} // namespace client_server_protocol
