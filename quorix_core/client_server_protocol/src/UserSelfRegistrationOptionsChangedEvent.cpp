#include "UserSelfRegistrationOptionsChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSelfRegistrationOptionsChangedEvent::UserSelfRegistrationOptionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

UserSelfRegistrationOptionsChangedEvent::UserSelfRegistrationOptionsChangedEvent(
    const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : NetworkMessage(kType, false)
    , m_userSelfRegistrationOptions(userSelfRegistrationOptions)
{ }

QUORIX_MESSAGE(UserSelfRegistrationOptionsChangedEvent)

} // namespace client_server_protocol
