/*
 * Keeps a room's thread structure in step with its messages. The two modifier methods first ask
 * canBeModifiedBy, then update the top-level set, the replies by parent and the creation times
 * together; a refused message changes none of them. The byte form is left to
 * DiscussionChartSerializer.
 */
#include "DiscussionChart.h"

#include <QDebug>

#include "DiscussionChartSerializer.h"
#include "TextMessage.h"

DiscussionChart::DiscussionChart(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds,
                                 const QMap<qint64, FlatSet<qint64>> &repliesByParentId,
                                 const QMap<qint64, qint64> &createdUtcMillisByTextMessageId)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_topLevelTextMessageIds(topLevelTextMessageIds)
    , m_repliesByParentId(repliesByParentId)
    , m_createdUtcMillisByTextMessageId(createdUtcMillisByTextMessageId)
{ }

FlatSet<qint64> DiscussionChart::discussionTextMessageIds(qint64 parentId) const
{
    // An empty set for a parent without replies; the lookup adds no entry, so hasDiscussion is
    // unaffected.
    return m_repliesByParentId.value(parentId);
}

bool DiscussionChart::canBeModifiedBy(const TextMessage &textMessage) const
{
    // Tested before the room: a null chart has room id 0, so a message with room id 0 would pass
    // the test below.
    if (m_isNull) {
        qCritical() << "The modifier method cannot be called on a null DiscussionChart.";
        return false;
    }
    if (textMessage.roomId() != m_roomId) {
        qCritical() << "Wrong roomId";
        return false;
    }
    return true;
}

void DiscussionChart::onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(
    const TextMessage &textMessage)
{
    if (!canBeModifiedBy(textMessage)) {
        return;
    }
    const qint64 id = textMessage.textMessageId();
    if (textMessage.isInDiscussion()) {
        // Reply 12 to parent 5 puts 5 in the top-level set, 12 in the replies of 5 and a creation
        // time under 12. The parent's own time is added only when the parent itself is inserted.
        const qint64 parentId = textMessage.parentTextMessageId();
        m_topLevelTextMessageIds.insert(parentId);
        m_repliesByParentId[parentId].insert(id);
    } else {
        m_topLevelTextMessageIds.insert(id);
    }
    m_createdUtcMillisByTextMessageId.insert(id, textMessage.createdUtcMillis());
}

void DiscussionChart::onTextMessageDeleted_usedByDiscussionChartCacheOnly(
    const TextMessage &textMessage)
{
    if (!canBeModifiedBy(textMessage)) {
        return;
    }
    const qint64 id = textMessage.textMessageId();
    // Replies filed under this id stay, so updating a parent, which deletes and reinserts it, does
    // not lose its discussion.
    m_topLevelTextMessageIds.remove(id);
    if (textMessage.isInDiscussion()) {
        const auto it = m_repliesByParentId.find(textMessage.parentTextMessageId());
        if (it != m_repliesByParentId.end()) {
            it->remove(id);
            // hasDiscussion tests only that the key exists, so an empty set left behind would
            // still count as a discussion.
            if (it->isEmpty()) {
                m_repliesByParentId.erase(it);
            }
        }
    }
    m_createdUtcMillisByTextMessageId.remove(id);
}

DiscussionChart DiscussionChart::fromByteArray(const QByteArray &bytes)
{
    return DiscussionChartSerializer::fromByteArray(bytes);
}

QByteArray DiscussionChart::toByteArray() const
{
    return DiscussionChartSerializer::toByteArray(*this);
}

bool DiscussionChart::operator==(const DiscussionChart &other) const
{
    return m_isNull == other.m_isNull && m_roomId == other.m_roomId
        && m_topLevelTextMessageIds == other.m_topLevelTextMessageIds
        && m_repliesByParentId == other.m_repliesByParentId
        && m_createdUtcMillisByTextMessageId == other.m_createdUtcMillisByTextMessageId;
}
