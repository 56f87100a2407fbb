#include "MoveAttachmentResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

MoveAttachmentResponse::MoveAttachmentResponse()
    : Response(kType)
{ }

MoveAttachmentResponse::MoveAttachmentResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(MoveAttachmentResponse)

} // namespace client_server_protocol
