#include "TextMessagePagesRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessagePagesRequest::TextMessagePagesRequest()
    : Request(kType)
{ }

TextMessagePagesRequest::TextMessagePagesRequest(qint32 requestId, qint64 roomId,
                                                 qint32 textMessagesPerPage)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_textMessagesPerPage(textMessagesPerPage)
{ }

QUORIX_MESSAGE_TO_ARGS(TextMessagePagesRequest)
QUORIX_MESSAGE_TO_STRING(TextMessagePagesRequest)

// The page size is read only from a payload of exactly its full count; any
// other count means 10 per page, as older clients expect.
TextMessagePagesRequest TextMessagePagesRequest::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<TextMessagePagesRequest>;
    TextMessagePagesRequest request;
    if (!Codec::read(args, &request)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return TextMessagePagesRequest();
    }
    if (args.count() != 3) {
        request.m_textMessagesPerPage = 10;
    }
    return request;
}

} // namespace client_server_protocol
