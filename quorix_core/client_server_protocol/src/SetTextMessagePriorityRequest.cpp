#include "SetTextMessagePriorityRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetTextMessagePriorityRequest::SetTextMessagePriorityRequest()
    : Request(kType)
{ }

SetTextMessagePriorityRequest::SetTextMessagePriorityRequest(
    qint32 requestId, qint64 textMessageId, const TextMessagePriority &textMessagePriority)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_textMessagePriority(textMessagePriority)
{ }

QUORIX_MESSAGE(SetTextMessagePriorityRequest)

SetTextMessagePriorityResponse::SetTextMessagePriorityResponse()
    : Response(kType)
{ }

SetTextMessagePriorityResponse::SetTextMessagePriorityResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetTextMessagePriorityResponse)

} // namespace client_server_protocol
