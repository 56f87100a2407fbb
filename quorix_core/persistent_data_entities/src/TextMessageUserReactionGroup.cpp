#include "TextMessageUserReactionGroup.h"

#include <algorithm>

namespace {
bool earlier(const TextMessageUserReaction &a, const TextMessageUserReaction &b)
{
    return a.reactionUtcMillis() < b.reactionUtcMillis();
}
} // namespace

QString TextMessageUserReactionGroup::reactionText() const
{
    return isEmpty() ? QString() : constFirst().reactionText();
}

void TextMessageUserReactionGroup::addUserReaction(const TextMessageUserReaction &reaction)
{
    if (!reaction.isValid()) {
        return;
    }
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i).userId() == reaction.userId()) {
            removeAt(i);
            break;
        }
    }
    const auto it = std::lower_bound(cbegin(), cend(), reaction, earlier);
    insert(it - cbegin(), reaction);
}

TextMessageUserReactionGroup TextMessageUserReactionGroup::sorted() const
{
    TextMessageUserReactionGroup result;
    result.reserve(size());
    for (const TextMessageUserReaction &reaction : *this) {
        if (reaction.isValid()) {
            result.append(reaction);
        }
    }
    std::stable_sort(result.begin(), result.end(), earlier);
    return result;
}

bool TextMessageUserReactionGroup::operator==(const TextMessageUserReactionGroup &other) const
{
    return static_cast<const QList<TextMessageUserReaction> &>(*this)
        == static_cast<const QList<TextMessageUserReaction> &>(other);
}
