#include "SetTextMessageTypeRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetTextMessageTypeRequest::SetTextMessageTypeRequest()
    : Request(kType)
{ }

SetTextMessageTypeRequest::SetTextMessageTypeRequest(qint32 requestId, qint64 textMessageId,
                                                     const TextMessageType &textMessageType)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_textMessageType(textMessageType)
{ }

QUORIX_MESSAGE(SetTextMessageTypeRequest)

SetTextMessageTypeResponse::SetTextMessageTypeResponse()
    : Response(kType)
{ }

SetTextMessageTypeResponse::SetTextMessageTypeResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetTextMessageTypeResponse)

} // namespace client_server_protocol
