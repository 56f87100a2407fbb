#include "IncomingCallEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

IncomingCallEvent::IncomingCallEvent()
    : NetworkMessage(kType, true)
{ }

IncomingCallEvent::IncomingCallEvent(const QByteArray &callId, qint64 roomId, qint64 callerUserId)
    : NetworkMessage(kType, false)
    , m_callId(callId)
    , m_roomId(roomId)
    , m_callerUserId(callerUserId)
{ }

QUORIX_MESSAGE(IncomingCallEvent)

} // namespace client_server_protocol
