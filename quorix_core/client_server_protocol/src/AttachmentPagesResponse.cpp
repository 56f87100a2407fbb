#include "AttachmentPagesResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentPagesResponse::AttachmentPagesResponse()
    : Response(kType)
{ }

AttachmentPagesResponse::AttachmentPagesResponse(qint32 requestId, qint64 roomId,
                                                 const EntityPageList &attachmentPages)
    : Response(kType, requestId, ResponseError())
    , m_roomId(roomId)
    , m_attachmentPages(attachmentPages)
{ }

QUORIX_MESSAGE(AttachmentPagesResponse)

} // namespace client_server_protocol
