#include "AttachmentIdToLastModifiedRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentIdToLastModifiedRequest::AttachmentIdToLastModifiedRequest()
    : Request(kType)
{ }

AttachmentIdToLastModifiedRequest::AttachmentIdToLastModifiedRequest(
    qint32 requestId, qint64 roomId, const EntityIdRange &attachmentIdRange)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_attachmentIdRange(attachmentIdRange)
{ }

QUORIX_MESSAGE(AttachmentIdToLastModifiedRequest)

} // namespace client_server_protocol
