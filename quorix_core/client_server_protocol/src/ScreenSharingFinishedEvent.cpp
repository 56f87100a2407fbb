/*
 * Builds the event sent when a screen sharing ends, either with its two ids or as the empty form
 * that is open to the codec side.
 */
#include "ScreenSharingFinishedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ScreenSharingFinishedEvent::ScreenSharingFinishedEvent()
    : NetworkMessage(kType, true)
{ }

// Both ids are qint64, so arguments given in the wrong order still compile; the room comes first.
ScreenSharingFinishedEvent::ScreenSharingFinishedEvent(qint64 roomId, qint64 screenPublisherUserId)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
    , m_screenPublisherUserId(screenPublisherUserId)
{ }

QUORIX_MESSAGE(ScreenSharingFinishedEvent)

} // namespace client_server_protocol
