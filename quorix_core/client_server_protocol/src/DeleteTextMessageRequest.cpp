/*
 * Defines the request to delete a text message and its reply, each in a null and a filled form.
 */
#include "DeleteTextMessageRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DeleteTextMessageRequest::DeleteTextMessageRequest()
    : Request(kType)
{ }

// The id is stored as given; no range check is made here.
DeleteTextMessageRequest::DeleteTextMessageRequest(qint32 requestId, qint64 textMessageId)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
{ }

QUORIX_MESSAGE(DeleteTextMessageRequest)

DeleteTextMessageResponse::DeleteTextMessageResponse()
    : Response(kType)
{ }

DeleteTextMessageResponse::DeleteTextMessageResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(DeleteTextMessageResponse)

} // namespace client_server_protocol
