/*
 * Builds the answer to an accepted invite, which passes its request id and error straight to
 * Response.
 */
#include "AcceptInviteResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AcceptInviteResponse::AcceptInviteResponse()
    : Response(kType)
{ }

AcceptInviteResponse::AcceptInviteResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(AcceptInviteResponse)

} // namespace client_server_protocol
