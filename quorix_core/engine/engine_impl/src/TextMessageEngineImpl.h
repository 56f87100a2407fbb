/*
 * Declares the message engine that puts checks, cascading deletion and change events on top of the
 * message storage. Callers use the overridden methods; the private helpers split each write into a
 * step that checks and stores and a step that announces, so that batches can store many messages
 * and emit once. Lookups return a null TextMessage when there is nothing to return.
 */
#pragma once

#include "TextMessageEngine.h"

// These two are declared outside the namespace because they are global classes; inside engine_impl
// the same lines would declare different ones.
class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

// Holds no message data of its own, so what it returns comes from Storage or the neighbouring
// engines at the time of the call.
class TextMessageEngineImpl : public TextMessageEngine
{
    Q_OBJECT
public:
    TextMessageEngineImpl(Storage *storage, EngineImpl *engine);

    qint64 nextTextMessageId() override;
    void createTextMessage(const TextMessage &textMessage) override;
    // Returns the id of the stored message, or -1 when it was refused, so check the result before
    // using it as an id.
    qint64 createNewTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                const TextMessageType &textMessageType,
                                const TextMarkupType &textMarkupType, const QString &text,
                                const TextMessageProperties &properties) override;
    void updateTextMessage(const TextMessage &textMessage) override;
    void createOrUpdateTextMessages(const TextMessageList &textMessages) override;
    void deleteTextMessage(qint64 textMessageId) override;
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                         const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override;
    TextMessage previousTextMessageInRoom(qint64 textMessageId) override;
    TextMessage lastTextMessageInRoom(qint64 roomId) override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override;
    TextMessage lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessage lastTextMessageByUserIdInDiscussion(qint64 userId,
                                                    qint64 topLevelTextMessageId) override;
    TextMessageList selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds,
                                                       qint64 userId) override;
    TextMessageList
    selectTextMessagesByRoomIdsAndTextMessageType(const QList<qint64> &roomIds,
                                                  const TextMessageType &textMessageType) override;
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    QList<qint64> selectMeetingTextMessageIdsByUserId(qint64 userId) override;
    EntityIdToLastModifiedMap
    textMessageIdToLastModifiedMapInRange(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    QList<qint64> discussionTextMessageIds(qint64 topLevelTextMessageId) override;
    QList<qint64>
    selectUserIdsWhoCreatedTextMessagesInDiscussion(qint64 topLevelTextMessageId) override;
    QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) override;
    TextMessageList selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId,
                                                   int count) override;
    void setTextMessagesReadTimestamp(qint64 readerUserId,
                                      const QMap<qint64, qint64> &readTimestamps) override;
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override;
    void markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 readerUserId) override;
    void markAllTextMessagesInRoomAsRead(qint64 roomId, qint64 readerUserId) override;
    QList<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    qint64 textMessageCount() override;

signals:
    // The event is often a temporary of a derived class, so a directly connected receiver must not
    // keep the reference after it returns.
    void engineEvent(const EngineEvent &event);

private:
    // Creation with its checks and event; false when refused.
    bool createAndAnnounce(const TextMessage &textMessage);
    // Checks and inserts without an event; the caller has to announce the message.
    bool doCreateTextMessage(const TextMessage &textMessage);
    // Fills oldTextMessage only when it returns true. The pointer must not be null. A change of
    // ids deletes the old message first, along with its replies and attachments.
    bool doUpdateTextMessage(const TextMessage &textMessage, TextMessage *oldTextMessage);
    // Whether the message may stand where it says: its author and room
    // exist and, for a reply, its parent is a top-level message of the same
    // room. Does not look at whether its id is taken. Logs the refusal.
    bool isPlacementValid(const TextMessage &textMessage);

    // Neither pointer is checked before use, so both objects must outlive the calls made here.
    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
