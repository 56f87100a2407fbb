#include "TextMessageSummaryChecksumsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessageSummaryChecksumsRequest::TextMessageSummaryChecksumsRequest()
    : Request(kType)
{ }

TextMessageSummaryChecksumsRequest::TextMessageSummaryChecksumsRequest(qint32 requestId,
                                                                       qint32 textMessagesPerPage)
    : Request(kType, requestId)
    , m_textMessagesPerPage(textMessagesPerPage)
{ }

QUORIX_MESSAGE_TO_ARGS(TextMessageSummaryChecksumsRequest)
QUORIX_MESSAGE_TO_STRING(TextMessageSummaryChecksumsRequest)

// The page size is read only from a payload of exactly its full count; any
// other count means 10 per page, as older clients expect.
TextMessageSummaryChecksumsRequest TextMessageSummaryChecksumsRequest::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<TextMessageSummaryChecksumsRequest>;
    TextMessageSummaryChecksumsRequest request;
    if (!Codec::read(args, &request)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return TextMessageSummaryChecksumsRequest();
    }
    if (args.count() != 2) {
        request.m_textMessagesPerPage = 10;
    }
    return request;
}

} // namespace client_server_protocol
