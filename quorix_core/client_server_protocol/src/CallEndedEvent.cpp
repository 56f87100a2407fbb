#include "CallEndedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CallEndedEvent::CallEndedEvent()
    : NetworkMessage(kType, true)
{ }

CallEndedEvent::CallEndedEvent(const QByteArray &callId, const CallEndReason &reason)
    : NetworkMessage(kType, false)
    , m_callId(callId)
    , m_reason(reason)
{ }

QUORIX_MESSAGE(CallEndedEvent)

} // namespace client_server_protocol
