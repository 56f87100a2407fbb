#include "AttachmentIdToLastModifiedResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentIdToLastModifiedResponse::AttachmentIdToLastModifiedResponse()
    : Response(kType)
{ }

AttachmentIdToLastModifiedResponse::AttachmentIdToLastModifiedResponse(
    qint32 requestId, qint64 roomId, const EntityIdRange &requestedAttachmentIdRange,
    const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap)
    : Response(kType, requestId, ResponseError())
    , m_roomId(roomId)
    , m_requestedAttachmentIdRange(requestedAttachmentIdRange)
    , m_attachmentIdToLastModifiedMap(attachmentIdToLastModifiedMap)
{ }

QUORIX_MESSAGE(AttachmentIdToLastModifiedResponse)

} // namespace client_server_protocol
