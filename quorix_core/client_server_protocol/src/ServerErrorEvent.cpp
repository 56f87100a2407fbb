#include "ServerErrorEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ServerErrorEvent::ServerErrorEvent()
    : NetworkMessage(kType, true)
{ }

ServerErrorEvent::ServerErrorEvent(const QString &explanation)
    : NetworkMessage(kType, false)
    , m_explanation(explanation)
{ }

QUORIX_MESSAGE(ServerErrorEvent)

} // namespace client_server_protocol
