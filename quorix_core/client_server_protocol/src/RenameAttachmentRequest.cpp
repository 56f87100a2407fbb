#include "RenameAttachmentRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

RenameAttachmentRequest::RenameAttachmentRequest()
    : Request(kType)
{ }

RenameAttachmentRequest::RenameAttachmentRequest(qint32 requestId, qint64 attachmentId,
                                                 const QString &attachmentFileName)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
    , m_attachmentFileName(attachmentFileName)
{ }

QUORIX_MESSAGE(RenameAttachmentRequest)

RenameAttachmentResponse::RenameAttachmentResponse()
    : Response(kType)
{ }

RenameAttachmentResponse::RenameAttachmentResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(RenameAttachmentResponse)

} // namespace client_server_protocol
