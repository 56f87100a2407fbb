/*
 * Defines the null and the filled request to decline an invite.
 */
#include "DeclineInviteRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

DeclineInviteRequest::DeclineInviteRequest()
    : Request(kType)
{ }

// Both ids are qint64, so swapped arguments would still compile.
DeclineInviteRequest::DeclineInviteRequest(qint32 requestId, qint64 roomId, qint64 senderUserId)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_senderUserId(senderUserId)
{ }

QUORIX_MESSAGE(DeclineInviteRequest)

} // namespace client_server_protocol
