#pragma once

#include <QString>

// One user's reaction to a message. The null reaction (null text, user -1)
// stands for "none found"; a reaction is valid only with a text and a user.
class TextMessageUserReaction
{
public:
    TextMessageUserReaction() = default;
    TextMessageUserReaction(const QString &reactionText, qint64 userId, qint64 reactionUtcMillis);

    const QString &reactionText() const { return m_reactionText; }
    qint64 userId() const { return m_userId; }
    qint64 reactionUtcMillis() const { return m_reactionUtcMillis; }
    bool isValid() const { return !m_reactionText.isNull() && m_userId >= 0; }

    bool operator==(const TextMessageUserReaction &other) const;
    bool operator!=(const TextMessageUserReaction &other) const { return !(*this == other); }

private:
    QString m_reactionText;
    qint64 m_userId = -1;
    qint64 m_reactionUtcMillis = 0;
};
