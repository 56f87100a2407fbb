#include "AttachmentChunkResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentChunkResponse::AttachmentChunkResponse()
    : Response(kType)
{ }

AttachmentChunkResponse::AttachmentChunkResponse(qint32 requestId, const ResponseError &error,
                                                 qint64 attachmentId, qint64 offset,
                                                 const QByteArray &data)
    : Response(kType, requestId, error)
    , m_attachmentId(attachmentId)
    , m_offset(offset)
    , m_data(data)
{ }

QUORIX_MESSAGE(AttachmentChunkResponse)

} // namespace client_server_protocol
