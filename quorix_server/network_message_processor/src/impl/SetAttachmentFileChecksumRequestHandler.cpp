#include "impl/SetAttachmentFileChecksumRequestHandler.h"

#include <QDateTime>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "QuorixServer.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetAttachmentFileChecksumRequest;
using client_server_protocol::SetAttachmentFileChecksumResponse;

namespace network_message_processor_impl {

SetAttachmentFileChecksumRequestHandler::SetAttachmentFileChecksumRequestHandler(
    const SetAttachmentFileChecksumRequest &request)
    : m_request(request)
{ }

SetAttachmentFileChecksumRequestHandler::~SetAttachmentFileChecksumRequestHandler() = default;

Response *SetAttachmentFileChecksumRequestHandler::handle()
{
    const auto refuse = [this](const QString &text) {
        return new SetAttachmentFileChecksumResponse(m_request.requestId(), ResponseError(text));
    };
    AttachmentEngine *attachments = server()->engine()->attachmentEngine();
    const Attachment attachment
        = attachments->findAttachmentByAttachmentId(m_request.attachmentId());
    if (attachment.isNull()) {
        return refuse(QStringLiteral("Attachment not found by attachmentId."));
    }
    // Moving the record back to 8 now would make the store drop the
    // outcome of the check it is running.
    if (attachment.attachmentState()
        == AttachmentState::ChecksumVerificationOnServerSideInProgress) {
        return refuse(QStringLiteral("Attachment checksum verification is in progress."));
    }
    if (!attachment.fileChecksum().isEmpty()) {
        return refuse(QStringLiteral("Attachment already has checksum"));
    }
    // An empty checksum would open an upload that can only end unverified,
    // and would leave the checksum settable again.
    if (m_request.attachmentFileChecksum().isEmpty()) {
        return refuse(QStringLiteral("Attachment checksum cannot be empty"));
    }

    attachments->updateAttachment(Attachment(
        attachment.attachmentId(), attachment.textMessageId(), attachment.roomId(),
        AttachmentState::UploadFromClientToServerInProgress, attachment.fileName(),
        attachment.fileSize(), m_request.attachmentFileChecksum(), attachment.properties(),
        attachment.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
    return new SetAttachmentFileChecksumResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
