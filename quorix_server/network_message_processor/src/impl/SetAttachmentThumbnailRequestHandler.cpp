#include "impl/SetAttachmentThumbnailRequestHandler.h"

#include <QDateTime>
#include <QDebug>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetAttachmentThumbnailRequest;
using client_server_protocol::SetAttachmentThumbnailResponse;

namespace network_message_processor_impl {

SetAttachmentThumbnailRequestHandler::SetAttachmentThumbnailRequestHandler(
    const SetAttachmentThumbnailRequest &request)
    : m_request(request)
{ }

SetAttachmentThumbnailRequestHandler::~SetAttachmentThumbnailRequestHandler() = default;

Response *SetAttachmentThumbnailRequestHandler::handle()
{
    const qint64 attachmentId = m_request.attachmentId();
    AttachmentEngine *attachments = server()->engine()->attachmentEngine();
    Attachment attachment = attachments->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical().noquote() << attachmentNotFoundText(attachmentId);
        return new SetAttachmentThumbnailResponse(m_request.requestId(), ResponseError());
    }
    AttachmentFileStorage *storage = AttachmentFileStorage::instance(server());
    if (storage && storage->setAttachmentThumbnail(attachmentId, m_request.thumbnailImageData())) {
        attachment.properties().setHasThumbnail(true);
        attachment.setLastModifiedUtcMillis(QDateTime::currentMSecsSinceEpoch());
        attachments->updateAttachment(attachment);
    } else {
        qCritical() << "Cannot set attachment thumbnail";
    }
    return new SetAttachmentThumbnailResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
