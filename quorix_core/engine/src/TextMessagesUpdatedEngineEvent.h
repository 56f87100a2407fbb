#pragma once

#include "EngineEvent.h"
#include "TextMessageList.h"

// Messages changed; the old forms are in the same order as the new ones.
class TextMessagesUpdatedEngineEvent : public EngineEvent
{
public:
    TextMessagesUpdatedEngineEvent(const TextMessageList &textMessages,
                                   const TextMessageList &oldTextMessages);

    QString toString() const override;

    const TextMessageList m_textMessages;
    const TextMessageList m_oldTextMessages;
};
