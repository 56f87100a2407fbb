/*
 * One event covers a whole list of stored messages, and its single isNewlyCreated flag applies to
 * them all.
 */
#pragma once

#include "EngineEvent.h"
#include "TextMessageList.h"

// Messages were stored.
class TextMessagesCreatedEngineEvent : public EngineEvent
{
public:
    TextMessagesCreatedEngineEvent(const TextMessageList &textMessages, bool isNewlyCreated);

    QString toString() const override;

    const TextMessageList m_textMessages;
    const bool m_isNewlyCreated;
};
