#include "LogoutRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

LogoutRequest::LogoutRequest()
    : Request(kType)
{ }

LogoutRequest::LogoutRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(LogoutRequest)

LogoutResponse::LogoutResponse()
    : Response(kType)
{ }

LogoutResponse::LogoutResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(LogoutResponse)

} // namespace client_server_protocol
