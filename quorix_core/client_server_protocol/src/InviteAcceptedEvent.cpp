#include "InviteAcceptedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

InviteAcceptedEvent::InviteAcceptedEvent()
    : NetworkMessage(kType, true)
{ }

InviteAcceptedEvent::InviteAcceptedEvent(qint64 roomId, qint64 recipientUserId)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
    , m_recipientUserId(recipientUserId)
{ }

QUORIX_MESSAGE(InviteAcceptedEvent)

} // namespace client_server_protocol
