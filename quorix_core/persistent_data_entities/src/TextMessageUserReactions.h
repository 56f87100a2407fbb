#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "TextMessageUserReactionGroup.h"

// All reactions of one message, grouped by text, the most popular first.
class TextMessageUserReactions : public QList<TextMessageUserReactionGroup>
{
public:
    TextMessageUserReactions() = default;

    // Reacting with a new text moves the user's reaction there; reacting
    // again with the same text, or with an empty text, takes it back.
    void setUserReaction(qint64 userId, const QString &reactionText);

    void addUserReaction(const TextMessageUserReaction &reaction);
    TextMessageUserReaction takeUserReaction(qint64 userId);
    // Drops empty groups and orders the rest by descending size; groups of
    // equal size keep their order, so equal reactions give equal bytes.
    void normalize();

    static TextMessageUserReactions fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    bool operator==(const TextMessageUserReactions &other) const;
    bool operator!=(const TextMessageUserReactions &other) const { return !(*this == other); }
};
