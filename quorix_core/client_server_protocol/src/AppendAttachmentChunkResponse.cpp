/*
 * Builds the answer to one chunk append, keeping the outcome apart from the error in the base
 * class.
 */
#include "AppendAttachmentChunkResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AppendAttachmentChunkResponse::AppendAttachmentChunkResponse()
    : Response(kType)
{ }

// The base gets an empty ResponseError even when the append failed; the outcome is in m_error.
AppendAttachmentChunkResponse::AppendAttachmentChunkResponse(qint32 requestId, qint64 attachmentId,
                                                             AppendAttachmentChunkError error)
    : Response(kType, requestId, ResponseError())
    , m_attachmentId(attachmentId)
    , m_error(error)
{ }

QUORIX_MESSAGE(AppendAttachmentChunkResponse)

} // namespace client_server_protocol
