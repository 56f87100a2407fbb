/*
 * Builds the request that carries one piece of an attachment's file. Offset and data are stored as
 * given; no constructor checks for a negative offset or an empty or overlong chunk.
 */
#include "AppendAttachmentChunkRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AppendAttachmentChunkRequest::AppendAttachmentChunkRequest()
    : Request(kType)
{ }

AppendAttachmentChunkRequest::AppendAttachmentChunkRequest(qint32 requestId, qint64 attachmentId,
                                                           qint64 chunkOffset,
                                                           const QByteArray &chunkData)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
    , m_chunkOffset(chunkOffset)
    , m_chunkData(chunkData)
{ }

QUORIX_MESSAGE(AppendAttachmentChunkRequest)

} // namespace client_server_protocol
