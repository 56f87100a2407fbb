/*
 * Serves a piece of an attachment's file from the file store. The answer carries either the bytes
 * read or an error text, and in both cases repeats the attachment id and the offset asked for.
 */
#include "impl/AttachmentChunkRequestHandler.h"

#include "AttachmentChunkResponse.h"
#include "AttachmentFileStorage.h"
#include "QuorixServer.h"

using client_server_protocol::AttachmentChunkRequest;
using client_server_protocol::AttachmentChunkResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

AttachmentChunkRequestHandler::AttachmentChunkRequestHandler(const AttachmentChunkRequest &request)
    : m_request(request)
{ }

AttachmentChunkRequestHandler::~AttachmentChunkRequestHandler() = default;

Response *AttachmentChunkRequestHandler::handle()
{
    // The store refuses a negative offset or length and cuts the length to
    // what one response frame can carry.
    QByteArray data;
    AttachmentFileStorage *storage = AttachmentFileStorage::instance(server());
    // The null test guards the read, so a missing store and a failed read end in the same error
    // answer below.
    if (storage
        && storage->readAttachmentChunk(m_request.attachmentId(), m_request.dataChunkOffset(),
                                        m_request.dataChunkLength(), &data)) {
        return new AttachmentChunkResponse(m_request.requestId(), ResponseError(),
                                           m_request.attachmentId(), m_request.dataChunkOffset(),
                                           data);
    }
    // The data is a fresh empty array rather than the local buffer, so nothing that a failed read
    // may have left there reaches the client.
    return new AttachmentChunkResponse(
        m_request.requestId(), ResponseError(QStringLiteral("Cannot read attachment chunk")),
        m_request.attachmentId(), m_request.dataChunkOffset(), QByteArray());
}

} // namespace network_message_processor_impl
