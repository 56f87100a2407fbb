#include "InviteReceivedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

InviteReceivedEvent::InviteReceivedEvent()
    : NetworkMessage(kType, true)
{ }

InviteReceivedEvent::InviteReceivedEvent(qint64 roomId, qint64 senderUserId)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
    , m_senderUserId(senderUserId)
{ }

QUORIX_MESSAGE(InviteReceivedEvent)

} // namespace client_server_protocol
