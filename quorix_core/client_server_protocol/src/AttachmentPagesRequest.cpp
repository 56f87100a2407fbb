#include "AttachmentPagesRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentPagesRequest::AttachmentPagesRequest()
    : Request(kType)
{ }

AttachmentPagesRequest::AttachmentPagesRequest(qint32 requestId, qint64 roomId,
                                               qint32 attachmentsPerPage)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_attachmentsPerPage(attachmentsPerPage)
{ }

QUORIX_MESSAGE_TO_ARGS(AttachmentPagesRequest)
QUORIX_MESSAGE_TO_STRING(AttachmentPagesRequest)

// The page size is read only from a payload of exactly its full count; any
// other count means 10 per page, as older clients expect.
AttachmentPagesRequest AttachmentPagesRequest::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<AttachmentPagesRequest>;
    AttachmentPagesRequest request;
    if (!Codec::read(args, &request)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        return AttachmentPagesRequest();
    }
    if (args.count() != 3) {
        request.m_attachmentsPerPage = 10;
    }
    return request;
}

} // namespace client_server_protocol
