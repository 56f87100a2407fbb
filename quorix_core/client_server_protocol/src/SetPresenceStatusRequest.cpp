#include "SetPresenceStatusRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetPresenceStatusRequest::SetPresenceStatusRequest()
    : Request(kType)
{ }

SetPresenceStatusRequest::SetPresenceStatusRequest(qint32 requestId, PresenceStatus presenceStatus)
    : Request(kType, requestId)
    , m_presenceStatus(presenceStatus)
{ }

QUORIX_MESSAGE(SetPresenceStatusRequest)

SetPresenceStatusResponse::SetPresenceStatusResponse()
    : Response(kType)
{ }

SetPresenceStatusResponse::SetPresenceStatusResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetPresenceStatusResponse)

} // namespace client_server_protocol
