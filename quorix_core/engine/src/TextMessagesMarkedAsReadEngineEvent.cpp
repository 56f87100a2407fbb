/*
 * Carries no message ids, just the id of the reader.
 */
#include "TextMessagesMarkedAsReadEngineEvent.h"

TextMessagesMarkedAsReadEngineEvent::TextMessagesMarkedAsReadEngineEvent(qint64 readerUserId)
    : EngineEvent(EngineEventType::TextMessagesMarkedAsRead)
    , m_readerUserId(readerUserId)
{ }
