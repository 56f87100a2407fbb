#include "BasicPrivateRoomPermissionsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicPrivateRoomPermissionsResponse::BasicPrivateRoomPermissionsResponse()
    : Response(kType)
{ }

BasicPrivateRoomPermissionsResponse::BasicPrivateRoomPermissionsResponse(
    qint32 requestId, const RoomPermissions &basicPrivateRoomPermissions)
    : Response(kType, requestId, ResponseError())
    , m_basicPrivateRoomPermissions(basicPrivateRoomPermissions)
{ }

QUORIX_MESSAGE(BasicPrivateRoomPermissionsResponse)

} // namespace client_server_protocol
