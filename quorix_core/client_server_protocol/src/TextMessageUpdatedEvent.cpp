#include "TextMessageUpdatedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessageUpdatedEvent::TextMessageUpdatedEvent()
    : NetworkMessage(kType, true)
{ }

TextMessageUpdatedEvent::TextMessageUpdatedEvent(const TextMessage &textMessage)
    : NetworkMessage(kType, false)
    , m_textMessage(textMessage)
{ }

QUORIX_MESSAGE(TextMessageUpdatedEvent)

} // namespace client_server_protocol
