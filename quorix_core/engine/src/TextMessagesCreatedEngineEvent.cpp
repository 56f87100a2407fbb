/*
 * Bundles a batch of stored messages with one flag from the creator, and renders both as text.
 */
#include "TextMessagesCreatedEngineEvent.h"

#include "prime/ToStringBuilder.h"

TextMessagesCreatedEngineEvent::TextMessagesCreatedEngineEvent(const TextMessageList &textMessages,
                                                               bool isNewlyCreated)
    : EngineEvent(EngineEventType::TextMessagesCreated)
    , m_textMessages(textMessages)
    , m_isNewlyCreated(isNewlyCreated)
{ }

QString TextMessagesCreatedEngineEvent::toString() const
{
    ToStringBuilder b(QStringLiteral("TextMessagesCreatedEngineEvent"));
    // The list writes its own text; the key repeats the expression, so the reader sees where the
    // value came from.
    b.add(QStringLiteral("m_textMessages.toString()"), m_textMessages.toString());
    b.add(QStringLiteral("m_isNewlyCreated"), m_isNewlyCreated);
    return b.toString();
}
