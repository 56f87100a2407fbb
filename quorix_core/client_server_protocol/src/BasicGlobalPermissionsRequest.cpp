#include "BasicGlobalPermissionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicGlobalPermissionsRequest::BasicGlobalPermissionsRequest()
    : Request(kType)
{ }

BasicGlobalPermissionsRequest::BasicGlobalPermissionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(BasicGlobalPermissionsRequest)

} // namespace client_server_protocol
