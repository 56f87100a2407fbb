#include "TextMessageIdToLastModifiedResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessageIdToLastModifiedResponse::TextMessageIdToLastModifiedResponse()
    : Response(kType)
{ }

TextMessageIdToLastModifiedResponse::TextMessageIdToLastModifiedResponse(
    qint32 requestId, qint64 roomId, const EntityIdRange &requestedTextMessageIdRange,
    const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap)
    : Response(kType, requestId, ResponseError())
    , m_roomId(roomId)
    , m_requestedTextMessageIdRange(requestedTextMessageIdRange)
    , m_textMessageIdToLastModifiedMap(textMessageIdToLastModifiedMap)
{ }

QUORIX_MESSAGE(TextMessageIdToLastModifiedResponse)

} // namespace client_server_protocol
