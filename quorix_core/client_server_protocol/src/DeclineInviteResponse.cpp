/*
 * Defines the null and the filled reply to a declined invite, which adds nothing to the Response
 * base.
 */
#include "DeclineInviteResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DeclineInviteResponse::DeclineInviteResponse()
    : Response(kType)
{ }

DeclineInviteResponse::DeclineInviteResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(DeclineInviteResponse)

} // namespace client_server_protocol
