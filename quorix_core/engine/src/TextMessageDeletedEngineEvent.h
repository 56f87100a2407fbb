#pragma once

#include "EngineEvent.h"
#include "TextMessage.h"

// A message was deleted; it is carried as it was stored.
class TextMessageDeletedEngineEvent : public EngineEvent
{
public:
    explicit TextMessageDeletedEngineEvent(const TextMessage &textMessage);

    const TextMessage m_textMessage;
};
