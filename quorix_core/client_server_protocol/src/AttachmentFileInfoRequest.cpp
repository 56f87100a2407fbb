#include "AttachmentFileInfoRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentFileInfoRequest::AttachmentFileInfoRequest()
    : Request(kType)
{ }

AttachmentFileInfoRequest::AttachmentFileInfoRequest(qint32 requestId, qint64 attachmentId)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
{ }

QUORIX_MESSAGE(AttachmentFileInfoRequest)

} // namespace client_server_protocol
