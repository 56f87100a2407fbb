#include "TextMessageDeletedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

TextMessageDeletedEvent::TextMessageDeletedEvent()
    : NetworkMessage(kType, true)
{ }

TextMessageDeletedEvent::TextMessageDeletedEvent(qint64 textMessageId)
    : NetworkMessage(kType, false)
    , m_textMessageId(textMessageId)
{ }

QUORIX_MESSAGE(TextMessageDeletedEvent)

} // namespace client_server_protocol
