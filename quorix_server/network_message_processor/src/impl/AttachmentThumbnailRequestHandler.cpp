/*
 * Serves an attachment's thumbnail through the file store. The whole thumbnail goes into a single
 * response, with no offset or length as there is for chunks of the file itself.
 */
#include "impl/AttachmentThumbnailRequestHandler.h"

#include "AttachmentFileStorage.h"
#include "AttachmentThumbnailResponse.h"
#include "QuorixServer.h"

using client_server_protocol::AttachmentThumbnailRequest;
using client_server_protocol::AttachmentThumbnailResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

AttachmentThumbnailRequestHandler::AttachmentThumbnailRequestHandler(
    const AttachmentThumbnailRequest &request)
    : m_request(request)
{ }

AttachmentThumbnailRequestHandler::~AttachmentThumbnailRequestHandler() = default;

Response *AttachmentThumbnailRequestHandler::handle()
{
    QByteArray thumbnail;
    AttachmentFileStorage *storage = AttachmentFileStorage::instance(server());
    // The read fills the local buffer and tells by its result whether that buffer may be sent. The
    // store is tested first, so a null one is never called and leads to the error below.
    if (storage && storage->readAttachmentThumbnail(m_request.attachmentId(), &thumbnail)) {
        return new AttachmentThumbnailResponse(m_request.requestId(), ResponseError(),
                                               m_request.attachmentId(), thumbnail);
    }
    return new AttachmentThumbnailResponse(
        m_request.requestId(), ResponseError(QStringLiteral("Cannot read attachment thumbnail")),
        m_request.attachmentId(), QByteArray());
}

} // namespace network_message_processor_impl
