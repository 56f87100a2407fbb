#pragma once

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "TextMarkupType.h"
#include "TextMessage.h"
#include "TextMessageList.h"
#include "TextMessageProperties.h"
#include "TextMessageType.h"
#include "UnreadTextMessagesSummary.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Chat messages: creation, changes and deletion with their discussion
// replies and attachments, read marks, and the message queries of the
// request handlers, the room engine and the permission watchers.
class TextMessageEngine : public QObject
{
    Q_OBJECT
public:
    explicit TextMessageEngine(QObject *parent = nullptr);
    ~TextMessageEngine() override;

    virtual qint64 nextTextMessageId() = 0;
    // A reply (parent id above 0) needs a top-level parent in the same room.
    virtual void createTextMessage(const TextMessage &textMessage) = 0;
    // The author is the only reader of the new message. Returns its id, or
    // -1 when it was refused.
    virtual qint64 createNewTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                        const TextMessageType &textMessageType,
                                        const TextMarkupType &textMarkupType, const QString &text,
                                        const TextMessageProperties &properties)
        = 0;
    // A message given another author, room or parent is deleted (with its
    // replies and attachments) and stored anew, but only once the new form
    // has passed the checks of a new message.
    virtual void updateTextMessage(const TextMessage &textMessage) = 0;
    // At most one created and one updated event, each in ascending id order.
    virtual void createOrUpdateTextMessages(const TextMessageList &textMessages) = 0;
    // Replies first, then the message's attachments, then the message.
    virtual void deleteTextMessage(qint64 textMessageId) = 0;
    virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
    virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
    virtual void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                                 const EntityIdRange &range)
        = 0;
    virtual TextMessage findTextMessageByTextMessageId(qint64 textMessageId) = 0;
    // The message with the next lower id in the same room, replies included.
    virtual TextMessage previousTextMessageInRoom(qint64 textMessageId) = 0;
    virtual TextMessage lastTextMessageInRoom(qint64 roomId) = 0;
    virtual TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) = 0;
    virtual TextMessage lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    // The top-level message counts as part of its discussion.
    virtual TextMessage lastTextMessageByUserIdInDiscussion(qint64 userId,
                                                            qint64 topLevelTextMessageId)
        = 0;
    // Only messages of rooms the user belongs to, in the order found.
    virtual TextMessageList selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds,
                                                               qint64 userId)
        = 0;
    virtual TextMessageList
    selectTextMessagesByRoomIdsAndTextMessageType(const QList<qint64> &roomIds,
                                                  const TextMessageType &textMessageType)
        = 0;
    virtual IssueChart issueChart(const IssueFilter &issueFilter) = 0;
    // By meeting start time.
    virtual QList<qint64> selectMeetingTextMessageIdsByUserId(qint64 userId) = 0;
    virtual EntityIdToLastModifiedMap
    textMessageIdToLastModifiedMapInRange(qint64 roomId, const EntityIdRange &range)
        = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) = 0;
    virtual DiscussionChart discussionChartByRoomId(qint64 roomId) = 0;
    // The replies' ids, without the top-level id itself.
    virtual QList<qint64> discussionTextMessageIds(qint64 topLevelTextMessageId) = 0;
    // Each author of a reply once, in order of first appearance.
    virtual QList<qint64>
    selectUserIdsWhoCreatedTextMessagesInDiscussion(qint64 topLevelTextMessageId) = 0;
    virtual QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) = 0;
    // The newest count messages above textMessageId, the highest id first.
    virtual TextMessageList selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId,
                                                           int count)
        = 0;
    // Writes the reader's time into each message of his rooms; a time in
    // the future becomes now.
    virtual void setTextMessagesReadTimestamp(qint64 readerUserId,
                                              const QMap<qint64, qint64> &readTimestamps)
        = 0;
    virtual UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) = 0;
    // Only existing messages of rooms the reader belongs to are marked.
    virtual void markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 readerUserId)
        = 0;
    virtual void markAllTextMessagesInRoomAsRead(qint64 roomId, qint64 readerUserId) = 0;
    virtual QList<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) = 0;
    virtual qint64 textMessageCount() = 0;
};
