#include "TextMessageIdToLastModifiedRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessageIdToLastModifiedRequest::TextMessageIdToLastModifiedRequest()
    : Request(kType)
{ }

TextMessageIdToLastModifiedRequest::TextMessageIdToLastModifiedRequest(
    qint32 requestId, qint64 roomId, const EntityIdRange &textMessageIdRange)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_textMessageIdRange(textMessageIdRange)
{ }

QUORIX_MESSAGE(TextMessageIdToLastModifiedRequest)

} // namespace client_server_protocol
