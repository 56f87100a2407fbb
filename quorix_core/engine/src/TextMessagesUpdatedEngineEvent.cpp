/*
 * Puts the new and the old forms of a batch of messages into one event.
 */
#include "TextMessagesUpdatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

// Both lists are stored as given, without a check of length or order, so the caller has to keep
// them aligned.
TextMessagesUpdatedEngineEvent::TextMessagesUpdatedEngineEvent(
    const TextMessageList &textMessages, const TextMessageList &oldTextMessages)
    : EngineEvent(EngineEventType::TextMessagesUpdated)
    , m_textMessages(textMessages)
    , m_oldTextMessages(oldTextMessages)
{ }

QString TextMessagesUpdatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("TextMessagesUpdatedEngineEvent"));
    b.add(QStringLiteral("m_textMessages.toString()"), m_textMessages.toString());
    b.add(QStringLiteral("m_oldTextMessages.toString()"), m_oldTextMessages.toString());
    return b.toString();
}
