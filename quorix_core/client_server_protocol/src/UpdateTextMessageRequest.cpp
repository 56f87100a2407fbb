#include "UpdateTextMessageRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UpdateTextMessageRequest::UpdateTextMessageRequest()
    : Request(kType)
{ }

UpdateTextMessageRequest::UpdateTextMessageRequest(qint32 requestId, qint64 textMessageId,
                                                   const TextMessageType &textMessageType,
                                                   const TextMarkupType &textMarkupType,
                                                   const QString &text,
                                                   const QByteArray &properties)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_textMessageType(textMessageType)
    , m_textMarkupType(textMarkupType)
    , m_text(text)
    , m_properties(properties)
{ }

QUORIX_MESSAGE(UpdateTextMessageRequest)

} // namespace client_server_protocol
