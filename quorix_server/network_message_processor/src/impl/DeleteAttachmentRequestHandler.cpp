#include "impl/DeleteAttachmentRequestHandler.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "DeleteTextMessageRequest.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "impl/PermissionChecker.h"

using client_server_protocol::DeleteAttachmentRequest;
using client_server_protocol::DeleteAttachmentResponse;
using client_server_protocol::DeleteTextMessageRequest;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

DeleteAttachmentRequestHandler::DeleteAttachmentRequestHandler(
    const DeleteAttachmentRequest &request)
    : m_request(request)
{ }

DeleteAttachmentRequestHandler::~DeleteAttachmentRequestHandler() = default;

Response *DeleteAttachmentRequestHandler::handle()
{
    Engine *engine = server()->engine();
    AttachmentEngine *attachments = engine->attachmentEngine();
    const Attachment attachment
        = attachments->findAttachmentByAttachmentId(m_request.attachmentId());
    if (attachment.isNull()) {
        return new DeleteAttachmentResponse(
            m_request.requestId(), ResponseError(attachmentNotFoundText(m_request.attachmentId())));
    }

    TextMessageEngine *textMessages = engine->textMessageEngine();
    TextMessage textMessage
        = textMessages->findTextMessageByTextMessageId(attachment.textMessageId());
    attachments->deleteAttachment(attachment.attachmentId());
    if (textMessage.isNull()) {
        // Nothing left to mark; the attachment has gone all the same.
        return new DeleteAttachmentResponse(m_request.requestId(), ResponseError());
    }

    // A message that only carried files would be left empty: it goes too,
    // but only for a user who may delete it.
    const bool mayDeleteMessage
        = PermissionChecker(userId(), engine)
              .checkPermission(DeleteTextMessageRequest(0, textMessage.textMessageId()))
              .isGranted();
    const bool hasAttachmentsLeft
        = !attachments->selectAttachmentsByTextMessageId(textMessage.textMessageId()).isEmpty();
    if (textMessage.text().isEmpty() && !hasAttachmentsLeft && mayDeleteMessage) {
        textMessages->deleteTextMessage(textMessage.textMessageId());
    } else {
        textMessage.markModifiedBy(userId());
        textMessages->updateTextMessage(textMessage);
    }
    return new DeleteAttachmentResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
