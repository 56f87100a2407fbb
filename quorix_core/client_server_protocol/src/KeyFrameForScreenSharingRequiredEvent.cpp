#include "KeyFrameForScreenSharingRequiredEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

KeyFrameForScreenSharingRequiredEvent::KeyFrameForScreenSharingRequiredEvent()
    : NetworkMessage(kType, true)
{ }

KeyFrameForScreenSharingRequiredEvent::KeyFrameForScreenSharingRequiredEvent(qint64 roomId)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
{ }

QUORIX_MESSAGE(KeyFrameForScreenSharingRequiredEvent)

} // namespace client_server_protocol
