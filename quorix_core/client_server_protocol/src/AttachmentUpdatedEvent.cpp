#include "AttachmentUpdatedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentUpdatedEvent::AttachmentUpdatedEvent()
    : NetworkMessage(kType, true)
{ }

AttachmentUpdatedEvent::AttachmentUpdatedEvent(const Attachment &attachment)
    : NetworkMessage(kType, false)
    , m_attachment(attachment)
{ }

QUORIX_MESSAGE(AttachmentUpdatedEvent)

} // namespace client_server_protocol
