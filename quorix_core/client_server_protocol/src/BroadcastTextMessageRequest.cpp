#include "BroadcastTextMessageRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BroadcastTextMessageRequest::BroadcastTextMessageRequest()
    : Request(kType)
{ }

BroadcastTextMessageRequest::BroadcastTextMessageRequest(
    qint32 requestId, const TextMessageBroadcastRecipients &recipients,
    const TextMessageType &textMessageType, const TextMarkupType &textMarkupType,
    const QString &text, const QByteArray &properties)
    : Request(kType, requestId)
    , m_recipients(recipients)
    , m_textMessageType(textMessageType)
    , m_textMarkupType(textMarkupType)
    , m_text(text)
    , m_properties(properties)
{ }

QUORIX_MESSAGE(BroadcastTextMessageRequest)

BroadcastTextMessageResponse::BroadcastTextMessageResponse()
    : Response(kType)
{ }

BroadcastTextMessageResponse::BroadcastTextMessageResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(BroadcastTextMessageResponse)

} // namespace client_server_protocol
