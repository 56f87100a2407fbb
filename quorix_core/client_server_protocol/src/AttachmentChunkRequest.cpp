/*
 * Builds the request for a piece of an attachment and reads it with a default for the length,
 * which the generated fromArgs would not set.
 */
#include "AttachmentChunkRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentChunkRequest::AttachmentChunkRequest()
    : Request(kType)
{ }

AttachmentChunkRequest::AttachmentChunkRequest(qint32 requestId, qint64 attachmentId,
                                               qint64 dataChunkOffset, qint32 dataChunkLength)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
    , m_dataChunkOffset(dataChunkOffset)
    , m_dataChunkLength(dataChunkLength)
{ }

// By hand: an absent length reads as the default, while the null request
// keeps 0.
AttachmentChunkRequest AttachmentChunkRequest::fromArgs(const ArgList &args)
{
    using Codec = client_server_protocol_impl::MessageCodec<AttachmentChunkRequest>;
    AttachmentChunkRequest request;
    // Set before the read so that a length in the list overwrites it and a missing one leaves it
    // in place.
    request.m_dataChunkLength = kDefaultDataChunkLength;
    if (!Codec::read(args, &request)) {
        qCritical() << "Wrong args:" << Codec::argsText(args);
        // A fresh object drops both the preset length and anything already read.
        return AttachmentChunkRequest();
    }
    return request;
}

// Just these two are expanded, since QUORIX_MESSAGE would define fromArgs a second time.
QUORIX_MESSAGE_TO_ARGS(AttachmentChunkRequest)
QUORIX_MESSAGE_TO_STRING(AttachmentChunkRequest)

} // namespace client_server_protocol
