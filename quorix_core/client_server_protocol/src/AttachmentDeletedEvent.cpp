#include "AttachmentDeletedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentDeletedEvent::AttachmentDeletedEvent()
    : NetworkMessage(kType, true)
{ }

AttachmentDeletedEvent::AttachmentDeletedEvent(qint64 attachmentId)
    : NetworkMessage(kType, false)
    , m_attachmentId(attachmentId)
{ }

QUORIX_MESSAGE(AttachmentDeletedEvent)

} // namespace client_server_protocol
