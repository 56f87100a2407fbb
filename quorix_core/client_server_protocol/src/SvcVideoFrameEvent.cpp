#include "SvcVideoFrameEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SvcVideoFrameEvent::SvcVideoFrameEvent()
    : NetworkMessage(kType, true)
{ }

SvcVideoFrameEvent::SvcVideoFrameEvent(qint64 svcVideoFrameEventId, qint64 senderUserId,
                                       const SvcVideoFrame &svcVideoFrame)
    : NetworkMessage(kType, false)
    , m_svcVideoFrameEventId(svcVideoFrameEventId)
    , m_senderUserId(senderUserId)
    , m_svcVideoFrame(svcVideoFrame)
{ }

QUORIX_MESSAGE(SvcVideoFrameEvent)

} // namespace client_server_protocol
