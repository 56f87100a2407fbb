#include "InviteDeclinedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

InviteDeclinedEvent::InviteDeclinedEvent()
    : NetworkMessage(kType, true)
{ }

InviteDeclinedEvent::InviteDeclinedEvent(qint64 roomId, qint64 recipientUserId)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
    , m_recipientUserId(recipientUserId)
{ }

QUORIX_MESSAGE(InviteDeclinedEvent)

} // namespace client_server_protocol
