#include "ServerSslOptionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ServerSslOptionsRequest::ServerSslOptionsRequest()
    : Request(kType)
{ }

ServerSslOptionsRequest::ServerSslOptionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(ServerSslOptionsRequest)

} // namespace client_server_protocol
