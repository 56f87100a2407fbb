/*
 * Builds the answer to an invitation, which holds nothing beyond the request id and the error that
 * the base class keeps.
 */
#include "SendInviteResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SendInviteResponse::SendInviteResponse()
    : Response(kType)
{ }

SendInviteResponse::SendInviteResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SendInviteResponse)

} // namespace client_server_protocol
