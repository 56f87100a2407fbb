#include "impl/UpdateAttachmentStateRequestHandler.h"

#include <QDateTime>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "QuorixServer.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UpdateAttachmentStateRequest;
using client_server_protocol::UpdateAttachmentStateResponse;

namespace network_message_processor_impl {

namespace {

// The states a client reports of its own work. The server's verification
// states (12 to 15) tell every client that the bytes were checked, so only
// the file store may set them.
bool isClientDrivenState(int stateNumber)
{
    switch (stateNumber) {
    case AttachmentState::Initial:
    case AttachmentState::ChecksumCalculationOnClientSideInProgress:
    case AttachmentState::ChecksumCalculationOnClientSideFailed:
    case AttachmentState::UploadFromClientToServerInProgress:
    case AttachmentState::UploadFromClientToServerFailed:
        return true;
    default:
        return false;
    }
}

} // namespace

UpdateAttachmentStateRequestHandler::UpdateAttachmentStateRequestHandler(
    const UpdateAttachmentStateRequest &request)
    : m_request(request)
{ }

UpdateAttachmentStateRequestHandler::~UpdateAttachmentStateRequestHandler() = default;

Response *UpdateAttachmentStateRequestHandler::handle()
{
    const auto refuse = [this](const QString &text) {
        return new UpdateAttachmentStateResponse(m_request.requestId(), ResponseError(text));
    };
    AttachmentEngine *attachments = server()->engine()->attachmentEngine();
    const Attachment attachment
        = attachments->findAttachmentByAttachmentId(m_request.attachmentId());
    if (attachment.isNull()) {
        return refuse(QStringLiteral("Attachment not found by attachmentId."));
    }
    if (attachment.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient) {
        return refuse(QStringLiteral("AttachmentState is in it's final state."));
    }
    // The store sets the outcome of its hashing only while the record is
    // still in 12; a client state now would make it drop a finished check.
    if (attachment.attachmentState()
        == AttachmentState::ChecksumVerificationOnServerSideInProgress) {
        return refuse(QStringLiteral("Attachment checksum verification is in progress."));
    }
    // The number as the client sent it: one outside the table must not pass
    // as the Initial it reads as.
    const int requestedNumber = m_request.attachmentStateNumber();
    if (!isClientDrivenState(requestedNumber)) {
        return refuse(
            QStringLiteral("AttachmentState cannot be set by client: %1.").arg(requestedNumber));
    }
    const AttachmentState requested = AttachmentState::fromInt(requestedNumber);
    // Without a checksum a finished upload could never be verified.
    if (requested == AttachmentState::UploadFromClientToServerInProgress
        && attachment.fileChecksum().isEmpty()) {
        return refuse(QStringLiteral("Attachment has no checksum."));
    }

    attachments->updateAttachment(Attachment(attachment.attachmentId(), attachment.textMessageId(),
                                             attachment.roomId(), requested, attachment.fileName(),
                                             attachment.fileSize(), attachment.fileChecksum(),
                                             attachment.properties(), attachment.createdUtcMillis(),
                                             QDateTime::currentMSecsSinceEpoch()));
    return new UpdateAttachmentStateResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
