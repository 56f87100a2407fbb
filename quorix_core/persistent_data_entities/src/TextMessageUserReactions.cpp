#include "TextMessageUserReactions.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

void TextMessageUserReactions::setUserReaction(qint64 userId, const QString &reactionText)
{
    if (userId < 0) {
        return;
    }
    if (reactionText.isEmpty()) {
        // Whatever the user's reaction held, taking it back may leave an
        // empty group behind.
        if (takeUserReaction(userId).userId() == userId) {
            normalize();
        }
        return;
    }
    const TextMessageUserReaction taken = takeUserReaction(userId);
    if (taken.isValid() && taken.reactionText() == reactionText) {
        normalize();
        return;
    }
    addUserReaction(
        TextMessageUserReaction(reactionText, userId, QDateTime::currentMSecsSinceEpoch()));
    normalize();
}

void TextMessageUserReactions::addUserReaction(const TextMessageUserReaction &reaction)
{
    for (TextMessageUserReactionGroup &group : *this) {
        if (group.reactionText() == reaction.reactionText()) {
            group.addUserReaction(reaction);
            return;
        }
    }
    TextMessageUserReactionGroup group;
    group.addUserReaction(reaction);
    append(group);
}

TextMessageUserReaction TextMessageUserReactions::takeUserReaction(qint64 userId)
{
    for (TextMessageUserReactionGroup &group : *this) {
        for (qsizetype i = 0; i < group.size(); ++i) {
            if (group.at(i).userId() == userId) {
                return group.takeAt(i);
            }
        }
    }
    return TextMessageUserReaction();
}

void TextMessageUserReactions::normalize()
{
    removeIf([](const TextMessageUserReactionGroup &group) { return group.isEmpty(); });
    std::stable_sort(begin(), end(),
                     [](const TextMessageUserReactionGroup &a,
                        const TextMessageUserReactionGroup &b) { return a.size() > b.size(); });
}

TextMessageUserReactions TextMessageUserReactions::fromByteArray(const QByteArray &bytes)
{
    TextMessageUserReactions result;
    if (bytes.isEmpty()) {
        return result;
    }
    ArgReader reader(bytes);
    const qint32 groupCount = reader.readInt32();
    for (qint32 g = 0; g < groupCount && !reader.hasError(); ++g) {
        const QString text = reader.readString();
        const qint32 reactionCount = reader.readInt32();
        if (reader.hasError()) {
            break;
        }
        TextMessageUserReactionGroup group;
        for (qint32 r = 0; r < reactionCount; ++r) {
            const qint64 userId = reader.readInt64();
            const qint64 reactionUtcMillis = reader.readInt64();
            if (reader.hasError()) {
                break;
            }
            group.append(TextMessageUserReaction(text, userId, reactionUtcMillis));
        }
        if (reader.hasError()) {
            break;
        }
        result.append(group.sorted());
    }
    if (reader.hasError()) {
        // A damaged form never yields part of its groups.
        qCritical() << reader.errorText();
        return TextMessageUserReactions();
    }
    return result;
}

QByteArray TextMessageUserReactions::toByteArray() const
{
    if (isEmpty()) {
        return QByteArray();
    }
    ArgList args;
    args.addInt32(qint32(size()));
    for (const TextMessageUserReactionGroup &group : *this) {
        args.addString(group.isEmpty() ? QString() : group.reactionText());
        args.addInt32(qint32(group.size()));
        for (const TextMessageUserReaction &reaction : group) {
            args.addInt64(reaction.userId());
            args.addInt64(reaction.reactionUtcMillis());
        }
    }
    return args.toByteArray();
}

bool TextMessageUserReactions::operator==(const TextMessageUserReactions &other) const
{
    return static_cast<const QList<TextMessageUserReactionGroup> &>(*this)
        == static_cast<const QList<TextMessageUserReactionGroup> &>(other);
}
