#include "BasicPublicRoomPermissionsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicPublicRoomPermissionsResponse::BasicPublicRoomPermissionsResponse()
    : Response(kType)
{ }

BasicPublicRoomPermissionsResponse::BasicPublicRoomPermissionsResponse(
    qint32 requestId, const RoomPermissions &basicPublicRoomPermissions)
    : Response(kType, requestId, ResponseError())
    , m_basicPublicRoomPermissions(basicPublicRoomPermissions)
{ }

QUORIX_MESSAGE(BasicPublicRoomPermissionsResponse)

} // namespace client_server_protocol
