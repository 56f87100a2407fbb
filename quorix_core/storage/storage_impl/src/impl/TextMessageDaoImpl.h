#pragma once

#include "TextMessageDao.h"

#include <QVariant>
#include <initializer_list>

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

class TextMessageDaoImpl : public TextMessageDao
{
public:
    explicit TextMessageDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextTextMessageId() override;
    void insertTextMessage(const TextMessage &textMessage) override;
    void updateTextMessage(const TextMessage &textMessage) override;
    void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                         const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override;
    TextMessageList
    selectTextMessagesByRoomIdsAndTextMessageType(const QList<qint64> &roomIds,
                                                  const TextMessageType &textMessageType) override;
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    QList<qint64> selectAllTextMessageIds() override;
    QList<qint64> selectTextMessageIdsByUserId(qint64 userId) override;
    QList<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessageList
    selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId,
                                                             const EntityIdRange &range) override;
    QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) override;
    TextMessageList selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId,
                                                   int count) override;
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override;
    void setTextMessageReadTimestampsByTextMessageIds(const QList<qint64> &textMessageIds,
                                                      qint64 userId, qint64 readUtcMillis) override;
    QList<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                               qint64 readUtcMillis) override;
    QList<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    QMap<qint64, QList<qint64>> replyIdsInOtherRoomsByParentId() override;
    qint64 textMessageCount() override;
    EntityIdRange
    topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                          const TimeRange &timeRange) override;

private:
    static TextMessage fromRow(const QSqlQuery &query);

    void deleteByIds(const char *sql, std::initializer_list<QVariant> values, const char *where);
    TextMessage selectOne(const char *sql, std::initializer_list<QVariant> values,
                          const char *where);
    QList<qint64> selectIds(const char *sql, std::initializer_list<QVariant> values,
                            const char *where);
    TextMessageList selectByStatement(const QString &statement, const char *where);
    // The first id the statement yields for the room and time, if any.
    bool firstTopLevelId(const char *sql, qint64 roomId, qint64 utcMillis, const char *where,
                         qint64 *textMessageId);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
