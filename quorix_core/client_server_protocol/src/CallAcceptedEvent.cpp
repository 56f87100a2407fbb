#include "CallAcceptedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CallAcceptedEvent::CallAcceptedEvent()
    : NetworkMessage(kType, true)
{ }

CallAcceptedEvent::CallAcceptedEvent(const QByteArray &callId)
    : NetworkMessage(kType, false)
    , m_callId(callId)
{ }

QUORIX_MESSAGE(CallAcceptedEvent)

} // namespace client_server_protocol
