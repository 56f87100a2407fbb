#include "SetIdleStateRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetIdleStateRequest::SetIdleStateRequest()
    : Request(kType)
{ }

SetIdleStateRequest::SetIdleStateRequest(qint32 requestId, bool isIdleState)
    : Request(kType, requestId)
    , m_isIdleState(isIdleState)
{ }

QUORIX_MESSAGE(SetIdleStateRequest)

SetIdleStateResponse::SetIdleStateResponse()
    : Response(kType)
{ }

SetIdleStateResponse::SetIdleStateResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetIdleStateResponse)

} // namespace client_server_protocol
