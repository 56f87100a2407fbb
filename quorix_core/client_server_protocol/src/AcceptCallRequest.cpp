/*
 * Builds the accept-call request and its response; one QUORIX_MESSAGE expansion per class supplies
 * fromArgs, toArgs and toString from the traits and fields its header declares.
 */
#include "AcceptCallRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AcceptCallRequest::AcceptCallRequest()
    : Request(kType)
{ }

AcceptCallRequest::AcceptCallRequest(qint32 requestId, const QByteArray &callId)
    : Request(kType, requestId)
    , m_callId(callId)
{ }

QUORIX_MESSAGE(AcceptCallRequest)

AcceptCallResponse::AcceptCallResponse()
    : Response(kType)
{ }

AcceptCallResponse::AcceptCallResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(AcceptCallResponse)

} // namespace client_server_protocol
