#include "BasicPrivateRoomPermissionsChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicPrivateRoomPermissionsChangedEvent::BasicPrivateRoomPermissionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

BasicPrivateRoomPermissionsChangedEvent::BasicPrivateRoomPermissionsChangedEvent(
    const RoomPermissions &basicPrivateRoomPermissions)
    : NetworkMessage(kType, false)
    , m_basicPrivateRoomPermissions(basicPrivateRoomPermissions)
{ }

QUORIX_MESSAGE(BasicPrivateRoomPermissionsChangedEvent)

} // namespace client_server_protocol
