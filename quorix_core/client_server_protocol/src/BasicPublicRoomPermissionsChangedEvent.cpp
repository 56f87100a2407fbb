#include "BasicPublicRoomPermissionsChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

BasicPublicRoomPermissionsChangedEvent::BasicPublicRoomPermissionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

BasicPublicRoomPermissionsChangedEvent::BasicPublicRoomPermissionsChangedEvent(
    const RoomPermissions &basicPublicRoomPermissions)
    : NetworkMessage(kType, false)
    , m_basicPublicRoomPermissions(basicPublicRoomPermissions)
{ }

QUORIX_MESSAGE(BasicPublicRoomPermissionsChangedEvent)

} // namespace client_server_protocol
