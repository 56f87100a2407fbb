#include "TextMessageUserReaction.h"

TextMessageUserReaction::TextMessageUserReaction(const QString &reactionText, qint64 userId,
                                                 qint64 reactionUtcMillis)
    : m_reactionText(reactionText)
    , m_userId(userId)
    , m_reactionUtcMillis(reactionUtcMillis)
{ }

bool TextMessageUserReaction::operator==(const TextMessageUserReaction &other) const
{
    // Every invalid reaction means "no reaction", whatever its fields hold.
    if (!isValid() || !other.isValid()) {
        return !isValid() && !other.isValid();
    }
    return m_reactionText == other.m_reactionText && m_userId == other.m_userId
        && m_reactionUtcMillis == other.m_reactionUtcMillis;
}
