/*
 * Reports whether an attachment's file is on disk and its present size. The attachment must be
 * known to the engine first; the file store then gives the path, and the file system gives the
 * answer.
 */
#include "impl/AttachmentFileInfoRequestHandler.h"

#include <QDebug>
#include <QFileInfo>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentFileInfoResponse.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "QuorixServer.h"

using client_server_protocol::AttachmentFileInfoRequest;
using client_server_protocol::AttachmentFileInfoResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

AttachmentFileInfoRequestHandler::AttachmentFileInfoRequestHandler(
    const AttachmentFileInfoRequest &request)
    : m_request(request)
{ }

AttachmentFileInfoRequestHandler::~AttachmentFileInfoRequestHandler() = default;

Response *AttachmentFileInfoRequestHandler::handle()
{
    const qint64 attachmentId = m_request.attachmentId();
    const Attachment attachment
        = server()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    AttachmentFileStorage *storage = AttachmentFileStorage::instance(server());
    // An unknown attachment and a missing store both read as no file with size 0; only the unknown
    // attachment is logged.
    if (attachment.isNull() || !storage) {
        if (attachment.isNull()) {
            qCritical() << "Attachment not fount by attachmentId=" << attachmentId;
        }
        return new AttachmentFileInfoResponse(m_request.requestId(), attachmentId, false, 0);
    }
    const QFileInfo file(storage->attachmentFilePath(attachmentId));
    // isFile is false for a directory as well as for a missing path. With 4096 bytes on disk the
    // client gets true and 4096, without a file false and 0.
    const bool exists = file.isFile();
    return new AttachmentFileInfoResponse(m_request.requestId(), attachmentId, exists,
                                          exists ? file.size() : 0);
}

} // namespace network_message_processor_impl
