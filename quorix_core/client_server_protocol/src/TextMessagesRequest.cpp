#include "TextMessagesRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessagesRequest::TextMessagesRequest()
    : Request(kType)
{ }

TextMessagesRequest::TextMessagesRequest(qint32 requestId, const QVector<qint64> &textMessageIds)
    : Request(kType, requestId)
    , m_textMessageIds(textMessageIds)
{ }

QUORIX_MESSAGE(TextMessagesRequest)

} // namespace client_server_protocol
