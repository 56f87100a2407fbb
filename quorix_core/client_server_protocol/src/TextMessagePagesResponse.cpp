#include "TextMessagePagesResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessagePagesResponse::TextMessagePagesResponse()
    : Response(kType)
{ }

TextMessagePagesResponse::TextMessagePagesResponse(qint32 requestId, qint64 roomId,
                                                   const EntityPageList &textMessagePages)
    : Response(kType, requestId, ResponseError())
    , m_roomId(roomId)
    , m_textMessagePages(textMessagePages)
{ }

QUORIX_MESSAGE(TextMessagePagesResponse)

} // namespace client_server_protocol
