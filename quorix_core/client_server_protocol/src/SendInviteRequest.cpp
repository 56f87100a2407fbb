/*
 * Builds the request to invite a user to a room.
 */
#include "SendInviteRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SendInviteRequest::SendInviteRequest()
    : Request(kType)
{ }

// Room and recipient are both qint64, so the compiler does not notice swapped arguments; the room
// comes first.
SendInviteRequest::SendInviteRequest(qint32 requestId, qint64 roomId, qint64 recipientUserId)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_recipientUserId(recipientUserId)
{ }

QUORIX_MESSAGE(SendInviteRequest)

} // namespace client_server_protocol
