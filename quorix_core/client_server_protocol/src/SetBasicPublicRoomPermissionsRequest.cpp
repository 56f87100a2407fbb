#include "SetBasicPublicRoomPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetBasicPublicRoomPermissionsRequest::SetBasicPublicRoomPermissionsRequest()
    : Request(kType)
{ }

SetBasicPublicRoomPermissionsRequest::SetBasicPublicRoomPermissionsRequest(
    qint32 requestId, const RoomPermissions &basicPublicRoomPermissions)
    : Request(kType, requestId)
    , m_basicPublicRoomPermissions(basicPublicRoomPermissions)
{ }

QUORIX_MESSAGE(SetBasicPublicRoomPermissionsRequest)

SetBasicPublicRoomPermissionsResponse::SetBasicPublicRoomPermissionsResponse()
    : Response(kType)
{ }

SetBasicPublicRoomPermissionsResponse::SetBasicPublicRoomPermissionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetBasicPublicRoomPermissionsResponse)

} // namespace client_server_protocol
