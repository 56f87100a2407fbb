/*
 * Builds the message reply in its null, failed and successful forms, and takes its conversions to
 * and from arguments from the shared macro.
 */
#include "CreateTextMessageResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreateTextMessageResponse::CreateTextMessageResponse()
    : Response(kType)
{ }

// Does not set the id, so it keeps the header's -1.
CreateTextMessageResponse::CreateTextMessageResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

CreateTextMessageResponse::CreateTextMessageResponse(qint32 requestId, qint64 createdTextMessageId)
    : Response(kType, requestId, ResponseError())
    , m_createdTextMessageId(createdTextMessageId)
{ }

QUORIX_MESSAGE(CreateTextMessageResponse)

} // namespace client_server_protocol
