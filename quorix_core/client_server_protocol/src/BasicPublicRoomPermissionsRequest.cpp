#include "BasicPublicRoomPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicPublicRoomPermissionsRequest::BasicPublicRoomPermissionsRequest()
    : Request(kType)
{ }

BasicPublicRoomPermissionsRequest::BasicPublicRoomPermissionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(BasicPublicRoomPermissionsRequest)

} // namespace client_server_protocol
