#include "SetAttachmentFileChecksumRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetAttachmentFileChecksumRequest::SetAttachmentFileChecksumRequest()
    : Request(kType)
{ }

SetAttachmentFileChecksumRequest::SetAttachmentFileChecksumRequest(
    qint32 requestId, qint64 attachmentId, const QByteArray &attachmentFileChecksum)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
    , m_attachmentFileChecksum(attachmentFileChecksum)
{ }

QUORIX_MESSAGE(SetAttachmentFileChecksumRequest)

SetAttachmentFileChecksumResponse::SetAttachmentFileChecksumResponse()
    : Response(kType)
{ }

SetAttachmentFileChecksumResponse::SetAttachmentFileChecksumResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetAttachmentFileChecksumResponse)

} // namespace client_server_protocol
