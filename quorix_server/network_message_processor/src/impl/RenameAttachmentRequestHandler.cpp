#include "impl/RenameAttachmentRequestHandler.h"

#include <QDateTime>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "impl/TextLimits.h"

using client_server_protocol::RenameAttachmentRequest;
using client_server_protocol::RenameAttachmentResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

RenameAttachmentRequestHandler::RenameAttachmentRequestHandler(
    const RenameAttachmentRequest &request)
    : m_request(request)
{ }

RenameAttachmentRequestHandler::~RenameAttachmentRequestHandler() = default;

Response *RenameAttachmentRequestHandler::handle()
{
    const auto refuse = [this](const QString &text) {
        return new RenameAttachmentResponse(m_request.requestId(), ResponseError(text));
    };
    AttachmentEngine *attachments = server()->engine()->attachmentEngine();
    const Attachment attachment
        = attachments->findAttachmentByAttachmentId(m_request.attachmentId());
    if (attachment.isNull()) {
        return refuse(attachmentNotFoundText(m_request.attachmentId()));
    }
    const QString fileName = m_request.attachmentFileName().trimmed();
    if (fileName.isEmpty()) {
        return refuse(QStringLiteral("Attachment filename cannot be empty"));
    }
    if (fileName.size() > kMaxAttachmentFileNameLength) {
        return refuse(QStringLiteral("Attachment filename is too long"));
    }

    attachments->updateAttachment(
        Attachment(attachment.attachmentId(), attachment.textMessageId(), attachment.roomId(),
                   attachment.attachmentState(), fileName, attachment.fileSize(),
                   attachment.fileChecksum(), attachment.properties(),
                   attachment.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
    return new RenameAttachmentResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
