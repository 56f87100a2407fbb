#include "SetBasicPrivateRoomPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetBasicPrivateRoomPermissionsRequest::SetBasicPrivateRoomPermissionsRequest()
    : Request(kType)
{ }

SetBasicPrivateRoomPermissionsRequest::SetBasicPrivateRoomPermissionsRequest(
    qint32 requestId, const RoomPermissions &basicPrivateRoomPermissions)
    : Request(kType, requestId)
    , m_basicPrivateRoomPermissions(basicPrivateRoomPermissions)
{ }

QUORIX_MESSAGE(SetBasicPrivateRoomPermissionsRequest)

SetBasicPrivateRoomPermissionsResponse::SetBasicPrivateRoomPermissionsResponse()
    : Response(kType)
{ }

SetBasicPrivateRoomPermissionsResponse::SetBasicPrivateRoomPermissionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetBasicPrivateRoomPermissionsResponse)

} // namespace client_server_protocol
