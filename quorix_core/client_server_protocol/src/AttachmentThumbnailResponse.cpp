#include "AttachmentThumbnailResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentThumbnailResponse::AttachmentThumbnailResponse()
    : Response(kType)
{ }

AttachmentThumbnailResponse::AttachmentThumbnailResponse(qint32 requestId,
                                                         const ResponseError &error,
                                                         qint64 attachmentId,
                                                         const QByteArray &thumbnailImageData)
    : Response(kType, requestId, error)
    , m_attachmentId(attachmentId)
    , m_thumbnailImageData(thumbnailImageData)
{ }

QUORIX_MESSAGE(AttachmentThumbnailResponse)

} // namespace client_server_protocol
