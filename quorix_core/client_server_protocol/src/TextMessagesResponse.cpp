#include "TextMessagesResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessagesResponse::TextMessagesResponse()
    : Response(kType)
{ }

TextMessagesResponse::TextMessagesResponse(qint32 requestId, const TextMessageList &textMessages)
    : Response(kType, requestId, ResponseError())
    , m_textMessages(textMessages)
{ }

QUORIX_MESSAGE_FROM_ARGS(TextMessagesResponse)
QUORIX_MESSAGE_TO_STRING(TextMessagesResponse)

ArgList TextMessagesResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    int serializedCount = 0;
    args.addByteArray(TextMessageSerializer::toByteArray(
        m_textMessages, kMaxTextMessagesByteArraySize, &serializedCount));
    if (serializedCount < m_textMessages.size()) {
        qWarning() << m_textMessages.size() - serializedCount
                   << "TextMessages were not serialized due to buffer overflow.";
    }
    args.addByteArray(QByteArray());
    return args;
}

} // namespace client_server_protocol
