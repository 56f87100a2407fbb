#include "UpdateTextMessageResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UpdateTextMessageResponse::UpdateTextMessageResponse()
    : Response(kType)
{ }

UpdateTextMessageResponse::UpdateTextMessageResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

UpdateTextMessageResponse::UpdateTextMessageResponse(qint32 requestId, qint64 updatedTextMessageId)
    : Response(kType, requestId, ResponseError())
    , m_updatedTextMessageId(updatedTextMessageId)
{ }

QUORIX_MESSAGE(UpdateTextMessageResponse)

} // namespace client_server_protocol
