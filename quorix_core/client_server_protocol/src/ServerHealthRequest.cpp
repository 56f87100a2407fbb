#include "ServerHealthRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ServerHealthRequest::ServerHealthRequest()
    : Request(kType)
{ }

ServerHealthRequest::ServerHealthRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(ServerHealthRequest)

} // namespace client_server_protocol
