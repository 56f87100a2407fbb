/*
 * Stands in front of another TextMessageDao and forwards calls to it, except that a test can make
 * one chosen operation throw a StorageException. failNext stores the operation's name, each
 * override hands its own name to failIfAsked before forwarding, and a match throws and disarms.
 * Because the check comes first, a failing call never reaches the wrapped DAO and leaves the table
 * as it was. Names are compared as plain strings, so the text given to failNext must equal the
 * literal in the override exactly.
 */
#pragma once

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "StorageException.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageList.h"
#include "UnreadTextMessagesSummary.h"
#include "prime/TimeRange.h"

#include <QString>

// The table's DAO with one failure on demand: the next call of the named
// operation throws as a failing statement would, and every other call
// goes through.
class FailingTextMessageDao : public TextMessageDao
{
public:
    // Keeps the pointer without owning it, so the wrapped DAO must outlive this object.
    explicit FailingTextMessageDao(TextMessageDao *wrapped)
        : m_wrapped(wrapped)
    { }

    // There is room for one name only: a second call before the failure has happened replaces the
    // first, and an empty string disarms it. A name that matches no override never fires and stays
    // stored until it is replaced.
    void failNext(const QString &operation) { m_failingOperation = operation; }

    qint64 nextTextMessageId() override
    {
        // Throws before the wrapped DAO is asked, so a failed call does not request an id from it.
        failIfAsked("nextTextMessageId");
        return m_wrapped->nextTextMessageId();
    }
    void insertTextMessage(const TextMessage &textMessage) override
    {
        // The row is not written when this throws, so a caller that records the message in memory
        // anyway would disagree with the table.
        failIfAsked("insertTextMessage");
        m_wrapped->insertTextMessage(textMessage);
    }
    void updateTextMessage(const TextMessage &textMessage) override
    {
        failIfAsked("updateTextMessage");
        m_wrapped->updateTextMessage(textMessage);
    }
    void deleteTextMessageByTextMessageId(qint64 textMessageId) override
    {
        failIfAsked("deleteTextMessageByTextMessageId");
        m_wrapped->deleteTextMessageByTextMessageId(textMessageId);
    }
    void deleteTextMessagesByUserId(qint64 userId) override
    {
        // A bulk delete fails as a whole here: the exception comes before the wrapped DAO has
        // removed a single row, so a partly finished delete is not something this class can
        // imitate.
        failIfAsked("deleteTextMessagesByUserId");
        m_wrapped->deleteTextMessagesByUserId(userId);
    }
    void deleteTextMessagesByRoomId(qint64 roomId) override
    {
        failIfAsked("deleteTextMessagesByRoomId");
        m_wrapped->deleteTextMessagesByRoomId(roomId);
    }
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                         const EntityIdRange &range) override
    {
        // Whole names are compared, so arming "deleteTextMessagesByRoomId" does not trip this
        // longer one, nor the other way round.
        failIfAsked("deleteTextMessagesByRoomIdAndTextMessageIdRange");
        m_wrapped->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
    }
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override
    {
        // Whatever the wrapped DAO answers for an unknown id is returned unchanged, so a test can
        // tell a missing message from a failed read, which arrives as an exception.
        failIfAsked("findTextMessageByTextMessageId");
        return m_wrapped->findTextMessageByTextMessageId(textMessageId);
    }
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override
    {
        failIfAsked("lastTextMessageByUserIdAndRoomId");
        return m_wrapped->lastTextMessageByUserIdAndRoomId(userId, roomId);
    }
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override
    {
        failIfAsked("lastTopLevelTextMessageInRoom");
        return m_wrapped->lastTopLevelTextMessageInRoom(roomId);
    }
    TextMessageList
    selectTextMessagesByRoomIdsAndTextMessageType(const QList<qint64> &roomIds,
                                                  const TextMessageType &textMessageType) override
    {
        failIfAsked("selectTextMessagesByRoomIdsAndTextMessageType");
        return m_wrapped->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
    }
    IssueChart issueChart(const IssueFilter &issueFilter) override
    {
        failIfAsked("issueChart");
        return m_wrapped->issueChart(issueFilter);
    }
    QList<qint64> selectAllTextMessageIds() override
    {
        failIfAsked("selectAllTextMessageIds");
        return m_wrapped->selectAllTextMessageIds();
    }
    QList<qint64> selectTextMessageIdsByUserId(qint64 userId) override
    {
        failIfAsked("selectTextMessageIdsByUserId");
        return m_wrapped->selectTextMessageIdsByUserId(userId);
    }
    QList<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override
    {
        failIfAsked("selectTextMessageIdsByUserIdAndRoomId");
        return m_wrapped->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
    }
    TextMessageList selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds) override
    {
        failIfAsked("selectTextMessagesByTextMessageIds");
        return m_wrapped->selectTextMessagesByTextMessageIds(textMessageIds);
    }
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override
    {
        // The bare name belongs to the overload without a range; the other one carries a suffix.
        failIfAsked("textMessageIdToLastModifiedMap");
        return m_wrapped->textMessageIdToLastModifiedMap(roomId);
    }
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId,
                                                             const EntityIdRange &range) override
    {
        // Both overloads share a C++ name, so the "(range)" suffix is what lets a test fail this
        // one alone. It has to be part of the string given to failNext.
        failIfAsked("textMessageIdToLastModifiedMap(range)");
        return m_wrapped->textMessageIdToLastModifiedMap(roomId, range);
    }
    QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) override
    {
        failIfAsked("textMessageSummaryChecksum");
        return m_wrapped->textMessageSummaryChecksum(roomId, pageSize);
    }
    TextMessageList selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId,
                                                   int count) override
    {
        failIfAsked("selectLatestTextMessagesInRoom");
        return m_wrapped->selectLatestTextMessagesInRoom(roomId, textMessageId, count);
    }
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override
    {
        failIfAsked("unreadTextMessagesSummaryByUserId");
        return m_wrapped->unreadTextMessagesSummaryByUserId(userId);
    }
    void setTextMessageReadTimestampsByTextMessageIds(const QList<qint64> &textMessageIds,
                                                      qint64 userId, qint64 readUtcMillis) override
    {
        // Throws before any read timestamp is set, whatever the length of the list, so none of the
        // given messages changes.
        failIfAsked("setTextMessageReadTimestampsByTextMessageIds");
        m_wrapped->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId,
                                                                readUtcMillis);
    }
    QList<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                               qint64 readUtcMillis) override
    {
        // On failure the caller gets no list of ids, not even an empty one, and no timestamps have
        // been set.
        failIfAsked("setReadTimestampsForUnreadTextMessagesInRoom");
        return m_wrapped->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId,
                                                                       readUtcMillis);
    }
    QList<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override
    {
        failIfAsked("selectUserIdsWhoCreatedTextMessagesInRoom");
        return m_wrapped->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
    }
    DiscussionChart discussionChartByRoomId(qint64 roomId) override
    {
        failIfAsked("discussionChartByRoomId");
        return m_wrapped->discussionChartByRoomId(roomId);
    }
    QMap<qint64, QList<qint64>> replyIdsInOtherRoomsByParentId() override
    {
        failIfAsked("replyIdsInOtherRoomsByParentId");
        return m_wrapped->replyIdsInOtherRoomsByParentId();
    }
    qint64 textMessageCount() override
    {
        failIfAsked("textMessageCount");
        return m_wrapped->textMessageCount();
    }
    EntityIdRange
    topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                          const TimeRange &timeRange) override
    {
        failIfAsked("topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange");
        return m_wrapped->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(roomId, timeRange);
    }

private:
    // After failNext("insertTextMessage"), an updateTextMessage call does not match, goes through
    // and leaves the failure armed. The next insertTextMessage throws, and the one after that
    // reaches the table again.
    void failIfAsked(const char *operation)
    {
        if (m_failingOperation != QLatin1String(operation)) {
            return;
        }
        // Must come before the throw, which leaves the function; otherwise the name would stay
        // armed and every later call of that operation would fail too.
        m_failingOperation.clear();
        // The first text names the operation, for example
        // "FailingTextMessageDao::insertTextMessage", so a logged failure can be traced to this
        // class. The second is the wording SQLite uses for an I/O error.
        throw StorageException(QStringLiteral("FailingTextMessageDao::%1").arg(operation),
                               QStringLiteral("disk I/O error"));
    }

    TextMessageDao *m_wrapped;
    // Empty while no failure is armed; it then matches no override, since each of them passes a
    // non-empty name.
    QString m_failingOperation;
};
