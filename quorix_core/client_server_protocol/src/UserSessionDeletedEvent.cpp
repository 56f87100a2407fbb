#include "UserSessionDeletedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSessionDeletedEvent::UserSessionDeletedEvent()
    : NetworkMessage(kType, true)
{ }

UserSessionDeletedEvent::UserSessionDeletedEvent(const QByteArray &userSessionIdHash)
    : NetworkMessage(kType, false)
    , m_userSessionIdHash(userSessionIdHash)
{ }

QUORIX_MESSAGE(UserSessionDeletedEvent)

} // namespace client_server_protocol
