/*
 * Defines the request to delete an attachment and its reply, each with a null form and a filled
 * form.
 */
#include "DeleteAttachmentRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DeleteAttachmentRequest::DeleteAttachmentRequest()
    : Request(kType)
{ }

DeleteAttachmentRequest::DeleteAttachmentRequest(qint32 requestId, qint64 attachmentId)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
{ }

// Expanded once per class, since each class declares its own fromArgs, toArgs and toString.
QUORIX_MESSAGE(DeleteAttachmentRequest)

DeleteAttachmentResponse::DeleteAttachmentResponse()
    : Response(kType)
{ }

DeleteAttachmentResponse::DeleteAttachmentResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(DeleteAttachmentResponse)

} // namespace client_server_protocol
