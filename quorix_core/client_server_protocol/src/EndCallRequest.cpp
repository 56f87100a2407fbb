#include "EndCallRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

EndCallRequest::EndCallRequest()
    : Request(kType)
{ }

EndCallRequest::EndCallRequest(qint32 requestId, const QByteArray &callId)
    : Request(kType, requestId)
    , m_callId(callId)
{ }

QUORIX_MESSAGE(EndCallRequest)

EndCallResponse::EndCallResponse()
    : Response(kType)
{ }

EndCallResponse::EndCallResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(EndCallResponse)

} // namespace client_server_protocol
