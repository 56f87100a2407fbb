#include "impl/CreateAttachmentRequestHandler.h"

#include <QDebug>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "CreateAttachmentResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "impl/TextLimits.h"

using client_server_protocol::CreateAttachmentRequest;
using client_server_protocol::CreateAttachmentResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

CreateAttachmentRequestHandler::CreateAttachmentRequestHandler(
    const CreateAttachmentRequest &request)
    : m_request(request)
{ }

CreateAttachmentRequestHandler::~CreateAttachmentRequestHandler() = default;

Response *CreateAttachmentRequestHandler::handle()
{
    if (m_request.fileName().size() > kMaxAttachmentFileNameLength) {
        qCritical() << "Attachment file name too long:" << m_request.fileName().size()
                    << "characters, more than" << kMaxAttachmentFileNameLength;
        return new CreateAttachmentResponse(m_request.requestId(), Attachment());
    }
    TextMessageEngine *textMessages = server()->engine()->textMessageEngine();
    // A client that sends a message and its files at once does not know the
    // message's id yet: -1 stands for what it wrote last in the room.
    TextMessage textMessage = m_request.textMessageId() == -1
        ? textMessages->lastTextMessageByUserIdAndRoomId(userId(), m_request.roomId())
        : textMessages->findTextMessageByTextMessageId(m_request.textMessageId());
    if (textMessage.isNull()) {
        qCritical() << "Attempt to create attachments for non-existent TextMessage.";
        return new CreateAttachmentResponse(m_request.requestId(), Attachment());
    }

    const Attachment attachment = server()->engine()->attachmentEngine()->createNewAttachment(
        textMessage.textMessageId(), m_request.fileName(), m_request.fileSize());
    if (attachment.isNull()) {
        qCritical() << "Cannot create Attachment.";
        return new CreateAttachmentResponse(m_request.requestId(), Attachment());
    }

    textMessage.markModifiedBy(userId());
    textMessages->updateTextMessage(textMessage);
    return new CreateAttachmentResponse(m_request.requestId(), attachment);
}

} // namespace network_message_processor_impl
