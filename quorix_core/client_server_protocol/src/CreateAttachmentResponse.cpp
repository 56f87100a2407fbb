#include "CreateAttachmentResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreateAttachmentResponse::CreateAttachmentResponse()
    : Response(kType)
{ }

CreateAttachmentResponse::CreateAttachmentResponse(qint32 requestId, const Attachment &attachment)
    : Response(kType, requestId, ResponseError())
    , m_attachment(attachment)
{ }

QUORIX_MESSAGE(CreateAttachmentResponse)

} // namespace client_server_protocol
