#include "BasicPrivateRoomPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicPrivateRoomPermissionsRequest::BasicPrivateRoomPermissionsRequest()
    : Request(kType)
{ }

BasicPrivateRoomPermissionsRequest::BasicPrivateRoomPermissionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(BasicPrivateRoomPermissionsRequest)

} // namespace client_server_protocol
