/*
 * Builds the event that carries one screen frame to a viewer, or its empty form for the codec
 * side.
 */
#include "ScreenVideoFrameEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ScreenVideoFrameEvent::ScreenVideoFrameEvent()
    : NetworkMessage(kType, true)
{ }

// QByteArray is implicitly shared, so storing the frame only adds a reference to its bytes; they
// are copied when one of the holders modifies its array.
ScreenVideoFrameEvent::ScreenVideoFrameEvent(qint64 roomId, qint64 screenPublisherUserId,
                                             const QByteArray &screenVideoFrameData)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
    , m_screenPublisherUserId(screenPublisherUserId)
    , m_screenVideoFrameData(screenVideoFrameData)
{ }

QUORIX_MESSAGE(ScreenVideoFrameEvent)

} // namespace client_server_protocol
