#include "PushNotificationOptionsChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PushNotificationOptionsChangedEvent::PushNotificationOptionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

PushNotificationOptionsChangedEvent::PushNotificationOptionsChangedEvent(
    const PushNotificationOptions &pushNotificationOptions)
    : NetworkMessage(kType, false)
    , m_pushNotificationOptions(pushNotificationOptions)
{ }

QUORIX_MESSAGE(PushNotificationOptionsChangedEvent)

} // namespace client_server_protocol
