#include "UpdateAttachmentStateRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UpdateAttachmentStateRequest::UpdateAttachmentStateRequest()
    : Request(kType)
{ }

UpdateAttachmentStateRequest::UpdateAttachmentStateRequest(qint32 requestId, qint64 attachmentId,
                                                           AttachmentState attachmentState)
    : Request(kType, requestId)
    , m_attachmentId(attachmentId)
    , m_attachmentState(attachmentState)
{ }

QUORIX_MESSAGE(UpdateAttachmentStateRequest)

UpdateAttachmentStateResponse::UpdateAttachmentStateResponse()
    : Response(kType)
{ }

UpdateAttachmentStateResponse::UpdateAttachmentStateResponse(qint32 requestId,
                                                             const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE_TO_ARGS(UpdateAttachmentStateResponse)
QUORIX_MESSAGE_TO_STRING(UpdateAttachmentStateResponse)

} // namespace client_server_protocol
