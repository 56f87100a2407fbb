#include "AttachmentSummaryChecksumsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentSummaryChecksumsRequest::AttachmentSummaryChecksumsRequest()
    : Request(kType)
{ }

AttachmentSummaryChecksumsRequest::AttachmentSummaryChecksumsRequest(qint32 requestId,
                                                                     qint32 attachmentsPerPage)
    : Request(kType, requestId)
    , m_attachmentsPerPage(attachmentsPerPage)
{ }

QUORIX_MESSAGE_TO_ARGS(AttachmentSummaryChecksumsRequest)
QUORIX_MESSAGE_TO_STRING(AttachmentSummaryChecksumsRequest)

// The page size is read only from a payload of exactly its full count; any
// other count means 10 per page, as older clients expect.
AttachmentSummaryChecksumsRequest AttachmentSummaryChecksumsRequest::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<AttachmentSummaryChecksumsRequest>;
    AttachmentSummaryChecksumsRequest request;
    if (!Codec::read(args, &request)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return AttachmentSummaryChecksumsRequest();
    }
    if (args.count() != 2) {
        request.m_attachmentsPerPage = 10;
    }
    return request;
}

} // namespace client_server_protocol
