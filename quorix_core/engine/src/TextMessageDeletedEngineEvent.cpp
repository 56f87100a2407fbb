/*
 * Keeps a copy of the message, readable after the deletion.
 */
#include "TextMessageDeletedEngineEvent.h"

TextMessageDeletedEngineEvent::TextMessageDeletedEngineEvent(const TextMessage &textMessage)
    : EngineEvent(EngineEventType::TextMessageDeleted)
    , m_textMessage(textMessage)
{ }
