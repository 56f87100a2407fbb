/*
 * Checks that an attachment exists and is still being uploaded, then hands the chunk to the file
 * store. Every outcome, success included, travels back as an AppendAttachmentChunkError in the
 * same kind of response.
 */
#include "impl/AppendAttachmentChunkRequestHandler.h"

#include "AppendAttachmentChunkResponse.h"
#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "QuorixServer.h"

using client_server_protocol::AppendAttachmentChunkRequest;
using client_server_protocol::AppendAttachmentChunkResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

AppendAttachmentChunkRequestHandler::AppendAttachmentChunkRequestHandler(
    const AppendAttachmentChunkRequest &request)
    : m_request(request)
{ }

AppendAttachmentChunkRequestHandler::~AppendAttachmentChunkRequestHandler() = default;

Response *AppendAttachmentChunkRequestHandler::handle()
{
    const qint64 attachmentId = m_request.attachmentId();
    // Builds the response for every exit, so each one repeats the request id and attachment id.
    // Capturing by reference is fine as the lambda is not kept after handle returns.
    const auto answer = [&](AppendAttachmentChunkError error) {
        return new AppendAttachmentChunkResponse(m_request.requestId(), attachmentId, error);
    };
    const Attachment attachment
        = server()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    // Must come before the state check, which means something only for an attachment that was
    // found.
    if (attachment.isNull()) {
        return answer(AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError);
    }
    if (attachment.attachmentState() != AttachmentState::UploadFromClientToServerInProgress) {
        return answer(AppendAttachmentChunkError::WrongAttachmentStateError);
    }
    AttachmentFileStorage *storage = AttachmentFileStorage::instance(server());
    if (!storage) {
        return answer(AppendAttachmentChunkError::UnknownError);
    }
    // The full file size goes along with the offset and data, and the store's own result is passed
    // on unchanged.
    return answer(storage->appendAttachmentChunk(attachmentId, m_request.chunkOffset(),
                                                 m_request.chunkData(), attachment.fileSize()));
}

} // namespace network_message_processor_impl
