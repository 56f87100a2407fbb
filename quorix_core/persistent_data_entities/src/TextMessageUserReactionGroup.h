#pragma once

#include <QList>
#include <QString>

#include "TextMessageUserReaction.h"

// The reactions that share one text, in ascending reaction time.
class TextMessageUserReactionGroup : public QList<TextMessageUserReaction>
{
public:
    TextMessageUserReactionGroup() = default;

    // The text of the first reaction; null for an empty group.
    QString reactionText() const;
    // Replaces the user's earlier reaction in this group, if any.
    void addUserReaction(const TextMessageUserReaction &reaction);
    // A copy without invalid reactions, in ascending time; reactions with
    // equal times keep their order, so equal groups give equal bytes.
    TextMessageUserReactionGroup sorted() const;

    bool operator==(const TextMessageUserReactionGroup &other) const;
    bool operator!=(const TextMessageUserReactionGroup &other) const { return !(*this == other); }
};
