#include "TextMessageCreatedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessageCreatedEvent::TextMessageCreatedEvent()
    : NetworkMessage(kType, true)
{ }

TextMessageCreatedEvent::TextMessageCreatedEvent(const TextMessage &textMessage)
    : NetworkMessage(kType, false)
    , m_textMessage(textMessage)
{ }

QUORIX_MESSAGE(TextMessageCreatedEvent)

} // namespace client_server_protocol
