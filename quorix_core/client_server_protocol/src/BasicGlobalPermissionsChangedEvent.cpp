#include "BasicGlobalPermissionsChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicGlobalPermissionsChangedEvent::BasicGlobalPermissionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

BasicGlobalPermissionsChangedEvent::BasicGlobalPermissionsChangedEvent(
    const GlobalPermissions &basicGlobalPermissions)
    : NetworkMessage(kType, false)
    , m_basicGlobalPermissions(basicGlobalPermissions)
{ }

QUORIX_MESSAGE(BasicGlobalPermissionsChangedEvent)

} // namespace client_server_protocol
