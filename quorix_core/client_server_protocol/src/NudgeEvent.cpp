#include "NudgeEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

NudgeEvent::NudgeEvent()
    : NetworkMessage(kType, true)
{ }

NudgeEvent::NudgeEvent(qint64 roomId, qint64 senderUserId)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
    , m_senderUserId(senderUserId)
{ }

QUORIX_MESSAGE(NudgeEvent)

} // namespace client_server_protocol
