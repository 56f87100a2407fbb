#include "CreateTextMessageRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreateTextMessageRequest::CreateTextMessageRequest()
    : Request(kType)
{ }

CreateTextMessageRequest::CreateTextMessageRequest(qint32 requestId, qint64 roomId,
                                                   qint64 parentTextMessageId,
                                                   const TextMessageType &textMessageType,
                                                   const TextMarkupType &textMarkupType,
                                                   const QString &text,
                                                   const QByteArray &properties)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_textMessageType(textMessageType)
    , m_textMarkupType(textMarkupType)
    , m_text(text)
    , m_properties(properties)
{ }

QUORIX_MESSAGE(CreateTextMessageRequest)

} // namespace client_server_protocol
