#include "AttachmentsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentsResponse::AttachmentsResponse()
    : Response(kType)
{ }

AttachmentsResponse::AttachmentsResponse(qint32 requestId, const AttachmentList &attachments)
    : Response(kType, requestId, ResponseError())
    , m_attachments(attachments)
{ }

QUORIX_MESSAGE(AttachmentsResponse)

} // namespace client_server_protocol
