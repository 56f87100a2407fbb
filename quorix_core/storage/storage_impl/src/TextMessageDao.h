#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QtGlobal>

class DiscussionChart;
class EntityIdRange;
class EntityIdToLastModifiedMap;
class IssueChart;
class IssueFilter;
class TextMessage;
class TextMessageList;
class TextMessageType;
class TimeRange;
class UnreadTextMessagesSummary;

// The TEXT_MESSAGE table, and the views derived from it that delta
// synchronisation, unread counters and the boards need.
class TextMessageDao
{
public:
    virtual ~TextMessageDao() = default;

    virtual qint64 nextTextMessageId() = 0;
    virtual void insertTextMessage(const TextMessage &textMessage) = 0;
    // Rewrites every column; the caller sets the last-modified time.
    virtual void updateTextMessage(const TextMessage &textMessage) = 0;
    virtual void deleteTextMessageByTextMessageId(qint64 textMessageId) = 0;
    virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
    virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
    // Both ends of the range included.
    virtual void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                                 const EntityIdRange &range)
        = 0;
    virtual TextMessage findTextMessageByTextMessageId(qint64 textMessageId) = 0;
    virtual TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) = 0;
    virtual TextMessageList
    selectTextMessagesByRoomIdsAndTextMessageType(const QList<qint64> &roomIds,
                                                  const TextMessageType &textMessageType)
        = 0;
    virtual IssueChart issueChart(const IssueFilter &issueFilter) = 0;
    virtual QList<qint64> selectAllTextMessageIds() = 0;
    virtual QList<qint64> selectTextMessageIdsByUserId(qint64 userId) = 0;
    virtual QList<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessageList selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds)
        = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId,
                                                                     const EntityIdRange &range)
        = 0;
    virtual QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) = 0;
    // The newest count messages above textMessageId, ascending.
    virtual TextMessageList selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId,
                                                           int count)
        = 0;
    virtual UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) = 0;
    virtual void setTextMessageReadTimestampsByTextMessageIds(const QList<qint64> &textMessageIds,
                                                              qint64 userId, qint64 readUtcMillis)
        = 0;
    // Returns the ids it marked, ascending.
    virtual QList<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                       qint64 readUtcMillis)
        = 0;
    virtual QList<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) = 0;
    virtual DiscussionChart discussionChartByRoomId(qint64 roomId) = 0;
    // Replies that lie in another room than the message they answer (older
    // data may hold them; nothing ties a parent to its room), by the id of
    // that message, each list ascending.
    virtual QMap<qint64, QList<qint64>> replyIdsInOtherRoomsByParentId() = 0;
    virtual qint64 textMessageCount() = 0;
    // Top-level messages created in [start, end); null when none qualifies.
    virtual EntityIdRange
    topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId, const TimeRange &timeRange)
        = 0;
};
