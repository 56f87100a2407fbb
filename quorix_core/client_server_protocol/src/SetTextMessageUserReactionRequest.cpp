#include "SetTextMessageUserReactionRequest.h"

#include "impl/MessageCodec.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetTextMessageUserReactionRequest::SetTextMessageUserReactionRequest()
    : Request(kType)
{ }

SetTextMessageUserReactionRequest::SetTextMessageUserReactionRequest(
    qint32 requestId, qint64 textMessageId, const QString &reactionUnicodeText)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_reactionUnicodeText(reactionUnicodeText)
{ }

QUORIX_MESSAGE_TO_ARGS(SetTextMessageUserReactionRequest)
QUORIX_MESSAGE_TO_STRING(SetTextMessageUserReactionRequest)

// A failed read logs only what the reader met, not the items.
SetTextMessageUserReactionRequest SetTextMessageUserReactionRequest::fromArgs(const ArgList &args)
{
    ArgReader reader(args);
    const qint32 requestId = reader.readInt32();
    const qint64 textMessageId = reader.readInt64();
    const QString reactionUnicodeText = reader.readString();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return SetTextMessageUserReactionRequest();
    }
    return SetTextMessageUserReactionRequest(requestId, textMessageId, reactionUnicodeText);
}

SetTextMessageUserReactionResponse::SetTextMessageUserReactionResponse()
    : Response(kType)
{ }

SetTextMessageUserReactionResponse::SetTextMessageUserReactionResponse(qint32 requestId,
                                                                       const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetTextMessageUserReactionResponse)

} // namespace client_server_protocol
