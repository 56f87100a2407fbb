#include "AttachmentCreatedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentCreatedEvent::AttachmentCreatedEvent()
    : NetworkMessage(kType, true)
{ }

AttachmentCreatedEvent::AttachmentCreatedEvent(const Attachment &attachment)
    : NetworkMessage(kType, false)
    , m_attachment(attachment)
{ }

QUORIX_MESSAGE(AttachmentCreatedEvent)

} // namespace client_server_protocol
