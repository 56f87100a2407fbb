#include "impl/TextMessageDaoImpl.h"

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "TextMessage.h"
#include "TextMessageList.h"
#include "UnreadTextMessagesSummary.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"
#include "prime/TimeRange.h"
#include "serialization/ArgMap.h"
#include "serialization/ByteArrayReader.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace storage_impl {

namespace {

// Whether a PROPERTIES value is a key-value record at all; an unreadable one
// decodes to defaults, and writing those back would wipe the message's
// issue fields, reactions and read marks.
bool isReadablePropertiesBlob(const QByteArray &blob)
{
    ArgMap map;
    return ArgMap::fromByteArray(blob, &map);
}

// Runs of one id (an author's issues in a row) take one entry.
void appendUnlessLast(QList<qint64> &ids, qint64 id)
{
    if (ids.isEmpty() || ids.constLast() != id)
        ids.append(id);
}

QList<qint64> sortedDistinct(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

TextMessageDaoImpl::TextMessageDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID "
        "INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, "
        "TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE INTEGER NOT NULL, TEXT_MESSAGE_TEXT "
        "TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
        "INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
        "REFERENCES ROOM (ROOM_ID))"));
    m_daoImplNeeds->createIndexesIfNotExists(
        QStringLiteral("TEXT_MESSAGE"),
        QList<QString> {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

qint64 TextMessageDaoImpl::nextTextMessageId()
{
    return m_daoImplNeeds->nextEntityId(EntityType::TextMessage);
}

void TextMessageDaoImpl::insertTextMessage(const TextMessage &textMessage)
{
    execWrite(
        m_daoImplNeeds->preparedQuery(
            "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
            "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, "
            "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {textMessage.textMessageId(), textMessage.userId(), textMessage.roomId(),
         textMessage.parentTextMessageId(), int(textMessage.textMessageType().value()),
         int(textMessage.textMarkupType().value()), textMessage.text().toUtf8(),
         textMessage.properties().toByteArray(), textMessage.createdUtcMillis(),
         textMessage.lastModifiedUtcMillis()},
        "storage_impl::TextMessageDaoImpl::insertTextMessage");
}

void TextMessageDaoImpl::updateTextMessage(const TextMessage &textMessage)
{
    execWrite(
        m_daoImplNeeds->preparedQuery(
            "UPDATE TEXT_MESSAGE SET USER_ID = ?, ROOM_ID = ?, PARENT_TEXT_MESSAGE_ID = ?, "
            "TEXT_MESSAGE_TYPE = ?, TEXT_MARKUP_TYPE = ?, TEXT_MESSAGE_TEXT = ?, PROPERTIES = ?, "
            "CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE TEXT_MESSAGE_ID = ?"),
        {textMessage.userId(), textMessage.roomId(), textMessage.parentTextMessageId(),
         int(textMessage.textMessageType().value()), int(textMessage.textMarkupType().value()),
         textMessage.text().toUtf8(), textMessage.properties().toByteArray(),
         textMessage.createdUtcMillis(), textMessage.lastModifiedUtcMillis(),
         textMessage.textMessageId()},
        "storage_impl::TextMessageDaoImpl::updateTextMessage");
}

void TextMessageDaoImpl::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    deleteByIds("DELETE FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?", {textMessageId},
                "storage_impl::TextMessageDaoImpl::deleteTextMessageByTextMessageId");
}

void TextMessageDaoImpl::deleteTextMessagesByUserId(qint64 userId)
{
    deleteByIds("DELETE FROM TEXT_MESSAGE WHERE USER_ID = ?", {userId},
                "storage_impl::TextMessageDaoImpl::deleteTextMessagesByUserId");
}

void TextMessageDaoImpl::deleteTextMessagesByRoomId(qint64 roomId)
{
    deleteByIds("DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ?", {roomId},
                "storage_impl::TextMessageDaoImpl::deleteTextMessagesByRoomId");
}

void TextMessageDaoImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                                         const EntityIdRange &range)
{
    deleteByIds(
        "DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID >= ? AND "
        "TEXT_MESSAGE_ID <= ?",
        {roomId, range.firstEntityId(), range.lastEntityId()},
        "storage_impl::TextMessageDaoImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange");
}

TextMessage TextMessageDaoImpl::findTextMessageByTextMessageId(qint64 textMessageId)
{
    return selectOne("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?", {textMessageId},
                     "storage_impl::TextMessageDaoImpl::findTextMessageByTextMessageId");
}

TextMessage TextMessageDaoImpl::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return selectOne("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = (SELECT "
                     "MAX(TEXT_MESSAGE_ID) FROM TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = ?)",
                     {userId, roomId},
                     "storage_impl::TextMessageDaoImpl::lastTextMessageByUserIdAndRoomId");
}

TextMessage TextMessageDaoImpl::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    return selectOne("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID < 1 "
                     "ORDER BY TEXT_MESSAGE_ID DESC LIMIT 1",
                     {roomId}, "storage_impl::TextMessageDaoImpl::lastTopLevelTextMessageInRoom");
}

TextMessageList TextMessageDaoImpl::selectTextMessagesByRoomIdsAndTextMessageType(
    const QList<qint64> &roomIds, const TextMessageType &textMessageType)
{
    // Only numbers formatted here reach the statement text.
    return selectByStatement(
        QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID IN (") + joinNumbers(roomIds, 10)
            + QStringLiteral(")AND TEXT_MESSAGE_TYPE = ")
            + QString::number(int(textMessageType.value())),
        "storage_impl::TextMessageDaoImpl::selectTextMessagesByRoomIdsAndTextMessageType");
}

IssueChart TextMessageDaoImpl::issueChart(const IssueFilter &issueFilter)
{
    static const char *const where = "storage_impl::TextMessageDaoImpl::issueChart";
    QString condition = QStringLiteral("WHERE TEXT_MESSAGE_TYPE = ")
        + QString::number(int(TextMessageType::Issue));
    if (!issueFilter.roomIds().isEmpty()) {
        // Only numbers formatted here reach the statement text.
        condition += QStringLiteral(" AND ROOM_ID IN (") + joinNumbers(issueFilter.roomIds(), 10)
            + QStringLiteral(") ");
    }
    condition += QLatin1Char(' ');
    QSqlQuery query(*m_daoImplNeeds->m_database);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM "
                              "TEXT_MESSAGE ")
               + condition + QStringLiteral("ORDER BY TEXT_MESSAGE_ID ASC"));
    throwIfQueryFailed(query, where);
    QHash<IssueStatus, QList<qint64>> issueIdsByStatus;
    // Collected as they come and sorted once at the end: the rows follow the
    // issue ids, so rooms, authors and assignees arrive in any order, and
    // keeping a sorted set on the way costs a move of its tail per id.
    QList<qint64> roomIds;
    QList<qint64> authorIds;
    QList<qint64> assigneeIds;
    while (query.next()) {
        const qint64 authorId = query.value(1).toLongLong();
        const qint64 roomId = query.value(2).toLongLong();
        const TextMessageProperties properties
            = TextMessageProperties::fromByteArray(query.value(3).toByteArray());
        if (!issueFilter.matches(authorId, roomId, properties))
            continue;
        issueIdsByStatus[properties.issueStatus()].append(query.value(0).toLongLong());
        appendUnlessLast(roomIds, roomId);
        appendUnlessLast(authorIds, authorId);
        for (qint64 assigneeId : properties.issueAssignees())
            appendUnlessLast(assigneeIds, assigneeId);
    }
    finishRead(query, where);
    return IssueChart(issueIdsByStatus, sortedDistinct(std::move(roomIds)),
                      sortedDistinct(std::move(authorIds)), sortedDistinct(std::move(assigneeIds)));
}

QList<qint64> TextMessageDaoImpl::selectAllTextMessageIds()
{
    return selectIds("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID ASC", {},
                     "storage_impl::TextMessageDaoImpl::selectAllTextMessageIds");
}

QList<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserId(qint64 userId)
{
    return selectIds(
        "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? ORDER BY TEXT_MESSAGE_ID ASC",
        {userId}, "storage_impl::TextMessageDaoImpl::selectTextMessageIdsByUserId");
}

QList<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserIdAndRoomId(qint64 userId,
                                                                        qint64 roomId)
{
    return selectIds("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = ? "
                     "ORDER BY TEXT_MESSAGE_ID ASC",
                     {userId, roomId},
                     "storage_impl::TextMessageDaoImpl::selectTextMessageIdsByUserIdAndRoomId");
}

TextMessageList
TextMessageDaoImpl::selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds)
{
    // Only numbers formatted here reach the statement text.
    return selectByStatement(
        QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID IN (")
            + joinNumbers(textMessageIds, 10) + QLatin1Char(')'),
        "storage_impl::TextMessageDaoImpl::selectTextMessagesByTextMessageIds");
}

EntityIdToLastModifiedMap TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId)
{
    EntityIdToLastModifiedMap map;
    // Descending ids: every entry goes to the front, in constant time.
    execRead(m_daoImplNeeds->preparedQuery(
                 "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID "
                 "= ? ORDER BY TEXT_MESSAGE_ID DESC"),
             {roomId}, "storage_impl::TextMessageDaoImpl::textMessageIdToLastModifiedMap",
             [&](const QSqlQuery &row) {
                 map.insert(map.cbegin(), row.value(0).toLongLong(), row.value(1).toLongLong());
                 return true;
             });
    return map;
}

EntityIdToLastModifiedMap
TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    EntityIdToLastModifiedMap map;
    execRead(
        m_daoImplNeeds->preparedQuery(
            "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? "
            "AND ? <= TEXT_MESSAGE_ID AND TEXT_MESSAGE_ID <= ? ORDER BY TEXT_MESSAGE_ID ASC"),
        {roomId, range.firstEntityId(), range.lastEntityId()},
        "storage_impl::TextMessageDaoImpl::textMessageIdToLastModifiedMap",
        [&](const QSqlQuery &row) {
            map.insert(map.cend(), row.value(0).toLongLong(), row.value(1).toLongLong());
            return true;
        });
    return map;
}

QByteArray TextMessageDaoImpl::textMessageSummaryChecksum(qint64 roomId, int pageSize)
{
    return textMessageIdToLastModifiedMap(roomId).toEntityPageList(pageSize).checksum();
}

TextMessageList TextMessageDaoImpl::selectLatestTextMessagesInRoom(qint64 roomId,
                                                                   qint64 textMessageId, int count)
{
    TextMessageList textMessages;
    execRead(
        m_daoImplNeeds->preparedQuery("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND "
                                      "TEXT_MESSAGE_ID > ? ORDER BY TEXT_MESSAGE_ID DESC LIMIT ?"),
        {roomId, textMessageId, count},
        "storage_impl::TextMessageDaoImpl::selectLatestTextMessagesInRoom",
        [&](const QSqlQuery &row) {
            textMessages.append(fromRow(row));
            return true;
        });
    std::reverse(textMessages.begin(), textMessages.end());
    return textMessages;
}

UnreadTextMessagesSummary TextMessageDaoImpl::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    QMap<qint64, FlatSet<qint64>> unreadByRoomId;
    execRead(m_daoImplNeeds->preparedQuery(
                 "SELECT TEXT_MESSAGE_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID IN "
                 "(SELECT ROOM_ID FROM USER_TO_ROOM_RELATION WHERE USER_ID = ?) ORDER BY "
                 "TEXT_MESSAGE_ID ASC"),
             {userId}, "storage_impl::TextMessageDaoImpl::unreadTextMessagesSummaryByUserId",
             [&](const QSqlQuery &row) {
                 const TextMessageReadTimestamps readTimestamps
                     = TextMessageProperties::textMessageReadTimestampsFromByteArray(
                         row.value(2).toByteArray());
                 if (!readTimestamps.contains(userId))
                     unreadByRoomId[row.value(1).toLongLong()].insert(row.value(0).toLongLong());
                 return true;
             });
    return UnreadTextMessagesSummary(userId, unreadByRoomId);
}

void TextMessageDaoImpl::setTextMessageReadTimestampsByTextMessageIds(
    const QList<qint64> &textMessageIds, qint64 userId, qint64 readUtcMillis)
{
    static const char *const where
        = "storage_impl::TextMessageDaoImpl::setTextMessageReadTimestampsByTextMessageIds";
    for (qint64 textMessageId : textMessageIds) {
        QSqlQuery *select = m_daoImplNeeds->preparedQuery(
            "SELECT PROPERTIES FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?");
        bindValues(select, {textMessageId});
        select->exec();
        throwIfQueryFailed(*select, where);
        const bool found = select->next();
        const QByteArray blob = found ? select->value(0).toByteArray() : QByteArray();
        finishRead(*select, where);
        // A missing row still gets its (empty) update, which joins the pass's
        // transaction like every other write.
        TextMessageProperties properties;
        if (found) {
            if (!isReadablePropertiesBlob(blob)) {
                qCritical() << "Cannot parse PROPERTIES, read timestamp not set for textMessageId:"
                            << textMessageId;
                continue;
            }
            properties = TextMessageProperties::fromByteArray(blob);
            properties.textMessageReadTimestamps().insert(userId, readUtcMillis);
        }

        QSqlQuery *update = m_daoImplNeeds->preparedQuery(
            "UPDATE TEXT_MESSAGE SET PROPERTIES = ? WHERE TEXT_MESSAGE_ID = ?");
        bindValues(update, {properties.toByteArray(), textMessageId});
        update->exec();
        throwIfQueryFailed(*update, where);
        update->finish();
    }
}

QList<qint64> TextMessageDaoImpl::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId,
                                                                               qint64 userId,
                                                                               qint64 readUtcMillis)
{
    static const char *const where
        = "storage_impl::TextMessageDaoImpl::setReadTimestampsForUnreadTextMessagesInRoom";
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("SELECT TEXT_MESSAGE_ID, PROPERTIES FROM TEXT_MESSAGE "
                                        "WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC");
    bindValues(query, {roomId});
    query->exec();
    throwIfQueryFailed(*query, where);
    QList<qint64> unreadIds;
    while (query->next()) {
        const qint64 textMessageId = query->value(0).toLongLong();
        const QByteArray blob = query->value(1).toByteArray();
        // Such a message cannot be marked, so it is not reported as marked.
        if (!isReadablePropertiesBlob(blob)) {
            qCritical() << "Cannot parse PROPERTIES, read timestamp not set for textMessageId:"
                        << textMessageId;
            continue;
        }
        if (!TextMessageProperties::textMessageReadTimestampsFromByteArray(blob).contains(userId))
            unreadIds.append(textMessageId);
    }
    finishRead(*query, where);
    setTextMessageReadTimestampsByTextMessageIds(unreadIds, userId, readUtcMillis);
    return unreadIds;
}

QMap<qint64, QList<qint64>> TextMessageDaoImpl::replyIdsInOtherRoomsByParentId()
{
    // One pass over the replies, each parent found by its key.
    QMap<qint64, QList<qint64>> replyIdsByParentId;
    execRead(m_daoImplNeeds->preparedQuery(
                 "SELECT R.PARENT_TEXT_MESSAGE_ID, R.TEXT_MESSAGE_ID FROM TEXT_MESSAGE R JOIN "
                 "TEXT_MESSAGE P ON P.TEXT_MESSAGE_ID = R.PARENT_TEXT_MESSAGE_ID WHERE "
                 "R.PARENT_TEXT_MESSAGE_ID > 0 AND R.ROOM_ID <> P.ROOM_ID ORDER BY "
                 "R.TEXT_MESSAGE_ID ASC"),
             {}, "storage_impl::TextMessageDaoImpl::replyIdsInOtherRoomsByParentId",
             [&](const QSqlQuery &row) {
                 replyIdsByParentId[row.value(0).toLongLong()].append(row.value(1).toLongLong());
                 return true;
             });
    return replyIdsByParentId;
}

QList<qint64> TextMessageDaoImpl::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    return selectIds(
        "SELECT DISTINCT USER_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY USER_ID ASC",
        {roomId}, "storage_impl::TextMessageDaoImpl::selectUserIdsWhoCreatedTextMessagesInRoom");
}

DiscussionChart TextMessageDaoImpl::discussionChartByRoomId(qint64 roomId)
{
    FlatSet<qint64> topLevelIds;
    QMap<qint64, FlatSet<qint64>> repliesByParentId;
    QMap<qint64, qint64> createdUtcMillisById;
    // Ascending ids: every set insertion and every time entry is an append.
    execRead(m_daoImplNeeds->preparedQuery(
                 "SELECT TEXT_MESSAGE_ID, PARENT_TEXT_MESSAGE_ID, CREATED_UTC_MILLIS FROM "
                 "TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC"),
             {roomId}, "storage_impl::TextMessageDaoImpl::discussionChartByRoomId",
             [&](const QSqlQuery &row) {
                 const qint64 textMessageId = row.value(0).toLongLong();
                 const qint64 parentId = row.value(1).toLongLong();
                 if (parentId < 1)
                     topLevelIds.insert(textMessageId);
                 else
                     repliesByParentId[parentId].insert(textMessageId);
                 createdUtcMillisById.insert(createdUtcMillisById.cend(), textMessageId,
                                             row.value(2).toLongLong());
                 return true;
             });
    return DiscussionChart(roomId, topLevelIds, repliesByParentId, createdUtcMillisById);
}

qint64 TextMessageDaoImpl::textMessageCount()
{
    static const char *const where = "storage_impl::TextMessageDaoImpl::textMessageCount";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery("SELECT COUNT (*) FROM TEXT_MESSAGE");
    query->exec();
    throwIfQueryFailed(*query, where);
    qint64 count = 0;
    if (query->next())
        count = query->value(0).toLongLong();
    finishRead(*query, where);
    return count;
}

EntityIdRange TextMessageDaoImpl::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(
    qint64 roomId, const TimeRange &timeRange)
{
    static const char *const where
        = "storage_impl::TextMessageDaoImpl::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange";
    qint64 firstId = 0;
    if (!firstTopLevelId("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND "
                         "PARENT_TEXT_MESSAGE_ID = 0 AND CREATED_UTC_MILLIS >= ? ORDER BY "
                         "TEXT_MESSAGE_ID ASC",
                         roomId, timeRange.startUtcMillis(), where, &firstId)) {
        return EntityIdRange();
    }
    qint64 lastId = 0;
    if (!firstTopLevelId("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND "
                         "PARENT_TEXT_MESSAGE_ID = 0 AND CREATED_UTC_MILLIS < ? ORDER BY "
                         "TEXT_MESSAGE_ID DESC",
                         roomId, timeRange.endUtcMillis(), where, &lastId)) {
        return EntityIdRange();
    }
    return EntityIdRange(firstId, lastId);
}

TextMessage TextMessageDaoImpl::fromRow(const QSqlQuery &query)
{
    return TextMessage(query.value(0).toLongLong(), query.value(1).toLongLong(),
                       query.value(2).toLongLong(), query.value(3).toLongLong(),
                       TextMessageType::fromInt(query.value(4).toInt()),
                       TextMarkupType::fromInt(query.value(5).toInt()),
                       QString::fromUtf8(query.value(6).toByteArray()),
                       TextMessageProperties::fromByteArray(query.value(7).toByteArray()),
                       query.value(8).toLongLong(), query.value(9).toLongLong());
}

void TextMessageDaoImpl::deleteByIds(const char *sql, std::initializer_list<QVariant> values,
                                     const char *where)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(sql);
    bindValues(query, values);
    query->exec();
    throwIfQueryFailed(*query, where);
}

TextMessage TextMessageDaoImpl::selectOne(const char *sql, std::initializer_list<QVariant> values,
                                          const char *where)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(sql);
    bindValues(query, values);
    query->exec();
    throwIfQueryFailed(*query, where);
    TextMessage textMessage;
    if (query->next())
        textMessage = fromRow(*query);
    finishRead(*query, where);
    return textMessage;
}

QList<qint64> TextMessageDaoImpl::selectIds(const char *sql, std::initializer_list<QVariant> values,
                                            const char *where)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(sql);
    bindValues(query, values);
    query->exec();
    throwIfQueryFailed(*query, where);
    QList<qint64> result;
    while (query->next())
        result.append(query->value(0).toLongLong());
    finishRead(*query, where);
    return result;
}

TextMessageList TextMessageDaoImpl::selectByStatement(const QString &statement, const char *where)
{
    QSqlQuery query(*m_daoImplNeeds->m_database);
    query.setForwardOnly(true);
    query.exec(statement);
    throwIfQueryFailed(query, where);
    TextMessageList textMessages;
    while (query.next())
        textMessages.append(fromRow(query));
    finishRead(query, where);
    return textMessages;
}

bool TextMessageDaoImpl::firstTopLevelId(const char *sql, qint64 roomId, qint64 utcMillis,
                                         const char *where, qint64 *textMessageId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(sql);
    bindValues(query, {roomId, utcMillis});
    query->exec();
    throwIfQueryFailed(*query, where);
    const bool found = query->next();
    if (found)
        *textMessageId = query->value(0).toLongLong();
    finishRead(*query, where);
    return found;
}

} // namespace storage_impl
