#include "UserSessionCreatedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSessionCreatedEvent::UserSessionCreatedEvent()
    : NetworkMessage(kType, true)
{ }

UserSessionCreatedEvent::UserSessionCreatedEvent(const UserSessionInfo &userSessionInfo)
    : NetworkMessage(kType, false)
    , m_userSessionInfo(userSessionInfo)
{ }

QUORIX_MESSAGE(UserSessionCreatedEvent)

} // namespace client_server_protocol
