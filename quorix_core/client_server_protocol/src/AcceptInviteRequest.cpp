/*
 * Builds the accept-invite request, either with zero ids or from given ones, and expands the macro
 * that supplies its conversions.
 */
#include "AcceptInviteRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AcceptInviteRequest::AcceptInviteRequest()
    : Request(kType)
{ }

AcceptInviteRequest::AcceptInviteRequest(qint32 requestId, qint64 roomId, qint64 senderUserId)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_senderUserId(senderUserId)
{ }

QUORIX_MESSAGE(AcceptInviteRequest)

} // namespace client_server_protocol
