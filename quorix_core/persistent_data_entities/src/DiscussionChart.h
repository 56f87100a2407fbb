#pragma once

#include <QByteArray>
#include <QMap>

#include "FlatSet.h"

class TextMessage;

// The thread structure of one room: its top-level messages, the replies of
// every parent and every message's creation time, without the messages.
class DiscussionChart
{
public:
    DiscussionChart() = default;
    DiscussionChart(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds,
                    const QMap<qint64, FlatSet<qint64>> &repliesByParentId,
                    const QMap<qint64, qint64> &createdUtcMillisByTextMessageId);

    bool isNull() const { return m_isNull; }
    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &topLevelTextMessageIds() const { return m_topLevelTextMessageIds; }
    const QMap<qint64, FlatSet<qint64>> &repliesByParentId() const { return m_repliesByParentId; }
    const QMap<qint64, qint64> &createdUtcMillisByTextMessageId() const
    {
        return m_createdUtcMillisByTextMessageId;
    }

    FlatSet<qint64> discussionTextMessageIds(qint64 parentId) const;
    bool hasDiscussion(qint64 parentId) const { return m_repliesByParentId.contains(parentId); }

    // An update is applied as the deletion of the old state followed by the
    // insertion of the new one, so that a reply that moved leaves its old
    // place. A reply records its parent as top-level as well.
    void
    onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(const TextMessage &textMessage);
    void onTextMessageDeleted_usedByDiscussionChartCacheOnly(const TextMessage &textMessage);

    static DiscussionChart fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    bool operator==(const DiscussionChart &other) const;
    bool operator!=(const DiscussionChart &other) const { return !(*this == other); }

private:
    bool canBeModifiedBy(const TextMessage &textMessage) const;

    bool m_isNull = true;
    qint64 m_roomId = 0;
    FlatSet<qint64> m_topLevelTextMessageIds;
    QMap<qint64, FlatSet<qint64>> m_repliesByParentId;
    QMap<qint64, qint64> m_createdUtcMillisByTextMessageId;
};
