/*
 * A listener gets the reader's id, fixed for the event's lifetime.
 */
#pragma once

#include "EngineEvent.h"

// A user read messages.
class TextMessagesMarkedAsReadEngineEvent : public EngineEvent
{
public:
    explicit TextMessagesMarkedAsReadEngineEvent(qint64 readerUserId);

    const qint64 m_readerUserId;
};
