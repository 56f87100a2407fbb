#include "SetAttachmentThumbnailRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetAttachmentThumbnailRequest::SetAttachmentThumbnailRequest()
    : Request(kType)
{ }

SetAttachmentThumbnailRequest::SetAttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId,
                                                             const QByteArray &thumbnailImageData)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
    , m_thumbnailImageData(thumbnailImageData)
{ }

QUORIX_MESSAGE(SetAttachmentThumbnailRequest)

SetAttachmentThumbnailResponse::SetAttachmentThumbnailResponse()
    : Response(kType)
{ }

SetAttachmentThumbnailResponse::SetAttachmentThumbnailResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetAttachmentThumbnailResponse)

} // namespace client_server_protocol
