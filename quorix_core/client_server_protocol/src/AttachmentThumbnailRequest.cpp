#include "AttachmentThumbnailRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentThumbnailRequest::AttachmentThumbnailRequest()
    : Request(kType)
{ }

AttachmentThumbnailRequest::AttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
{ }

QUORIX_MESSAGE(AttachmentThumbnailRequest)

} // namespace client_server_protocol
