#include "UserSessionInfoUpdatedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSessionInfoUpdatedEvent::UserSessionInfoUpdatedEvent()
    : NetworkMessage(kType, true)
{ }

UserSessionInfoUpdatedEvent::UserSessionInfoUpdatedEvent(const UserSessionInfo &userSessionInfo)
    : NetworkMessage(kType, false)
    , m_userSessionInfo(userSessionInfo)
{ }

QUORIX_MESSAGE(UserSessionInfoUpdatedEvent)

} // namespace client_server_protocol
