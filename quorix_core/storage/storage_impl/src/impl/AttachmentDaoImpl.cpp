/*
 * Keeps attachments in the ATTACHMENT table, which the constructor creates together with its
 * indexes. Each statement except the lookup by an id list and the schema set-up goes through
 * preparedQuery, which reuses prepared statements and opens a transaction for writes. Full rows
 * are read with SELECT * and turned into objects by fromRow, so the column order of the table is
 * part of the contract. Attachments carry no user id, so the per-user methods go through
 * TEXT_MESSAGE.
 */
#include "impl/AttachmentDaoImpl.h"

#include "Attachment.h"
#include "AttachmentList.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace storage_impl {

// Keeps the pointer for every later call, so daoImplNeeds has to outlive this object.
AttachmentDaoImpl::AttachmentDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    // The column order matters: fromRow reads SELECT * results by position. IF NOT EXISTS leaves a
    // table that is already there untouched, so editing a column here does not alter existing
    // databases.
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, "
        "TEXT_MESSAGE_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT "
        "NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, FILE_CHECKSUM BLOB, PROPERTIES BLOB, "
        "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN "
        "KEY (TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) "
        "REFERENCES ROOM (ROOM_ID))"));
    // Message and room are the columns that the selects and deletes filter on besides the id,
    // which the primary key already covers. The resulting names are IDX_ATTACHMENT_TEXT_MESSAGE_ID
    // and IDX_ATTACHMENT_ROOM_ID.
    m_daoImplNeeds->createIndexesIfNotExists(
        QStringLiteral("ATTACHMENT"),
        QList<QString> {QStringLiteral("TEXT_MESSAGE_ID"), QStringLiteral("ROOM_ID")});
}

// Taking an id opens a transaction even though no row is written yet; the caller puts the id into
// the attachment before inserting it.
qint64 AttachmentDaoImpl::nextAttachmentId()
{
    return m_daoImplNeeds->nextEntityId(EntityType::Attachment);
}

void AttachmentDaoImpl::insertAttachment(const Attachment &attachment)
{
    // The ten values are bound by position and must follow the column list. An id that is already
    // in the table violates the primary key.
    execWrite(
        m_daoImplNeeds->preparedQuery(
            "INSERT INTO ATTACHMENT (ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, "
            "FILE_NAME, FILE_SIZE, FILE_CHECKSUM, PROPERTIES, CREATED_UTC_MILLIS, "
            "LAST_MODIFIED_UTC_MILLIS ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {attachment.attachmentId(), attachment.textMessageId(), attachment.roomId(),
         int(attachment.attachmentState().value()), attachment.fileName(), attachment.fileSize(),
         attachment.fileChecksum(), attachment.properties().toByteArray(),
         attachment.createdUtcMillis(), attachment.lastModifiedUtcMillis()},
        "storage_impl::AttachmentDaoImpl::insertAttachment");
}

void AttachmentDaoImpl::updateAttachment(const Attachment &attachment)
{
    // The id is bound last because its placeholder stands in the WHERE clause, unlike in the
    // insert, where it comes first. Every other column is rewritten, so the caller has to pass a
    // complete attachment, including its last-modified time. An unknown id matches no row and
    // changes nothing.
    execWrite(m_daoImplNeeds->preparedQuery(
                  "UPDATE ATTACHMENT SET TEXT_MESSAGE_ID = ?, ROOM_ID = ?, ATTACHMENT_STATE = ?, "
                  "FILE_NAME = ?, FILE_SIZE = ?, FILE_CHECKSUM = ?, PROPERTIES = ?, "
                  "CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE ATTACHMENT_ID = ?"),
              {attachment.textMessageId(), attachment.roomId(),
               int(attachment.attachmentState().value()), attachment.fileName(),
               attachment.fileSize(), attachment.fileChecksum(),
               attachment.properties().toByteArray(), attachment.createdUtcMillis(),
               attachment.lastModifiedUtcMillis(), attachment.attachmentId()},
              "storage_impl::AttachmentDaoImpl::updateAttachment");
}

void AttachmentDaoImpl::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    deleteById("DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = ?", attachmentId,
               "storage_impl::AttachmentDaoImpl::deleteAttachmentByAttachmentId");
}

void AttachmentDaoImpl::deleteAttachmentsByRoomId(qint64 roomId)
{
    deleteById("DELETE FROM ATTACHMENT WHERE ROOM_ID = ?", roomId,
               "storage_impl::AttachmentDaoImpl::deleteAttachmentsByRoomId");
}

// Returns a default-constructed Attachment when no row has the id.
Attachment AttachmentDaoImpl::findAttachmentByAttachmentId(qint64 attachmentId)
{
    Attachment attachment;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = ?"),
             {attachmentId}, "storage_impl::AttachmentDaoImpl::findAttachmentByAttachmentId",
             [&](const QSqlQuery &row) {
                 attachment = fromRow(row);
                 // The primary key matches one row at most, so there is nothing further to read.
                 return false;
             });
    return attachment;
}

// The statement has no ORDER BY, so callers cannot count on any order; a message without
// attachments gives an empty list.
AttachmentList AttachmentDaoImpl::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    AttachmentList attachments;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?"),
             {textMessageId}, "storage_impl::AttachmentDaoImpl::selectAttachmentsByTextMessageId",
             [&](const QSqlQuery &row) {
                 attachments.append(fromRow(row));
                 return true;
             });
    return attachments;
}

// Fetches many attachments in one statement. Ids without a row are left out of the result, an id
// listed twice still gives one attachment, and the result need not follow the order of the list.
AttachmentList
AttachmentDaoImpl::selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds)
{
    static const char *const where
        = "storage_impl::AttachmentDaoImpl::selectAttachmentsByAttachmentIds";
    // Only numbers formatted here reach the statement text.
    QStringList numbers;
    numbers.reserve(attachmentIds.size());
    for (qint64 attachmentId : attachmentIds)
        numbers.append(QString::number(attachmentId));
    // The ids 3 and 7 give "... WHERE ATTACHMENT_ID IN (3, 7)".
    const QString statement = QStringLiteral("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID IN (")
        + numbers.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The text changes with the ids, so a local query is used instead of preparedQuery, whose
    // cache would otherwise gain an entry for each different list.
    QSqlQuery query(*m_daoImplNeeds->m_database);
    // Has to be set before exec to take effect; the rows are read once from first to last, so the
    // driver need not keep them for going back.
    query.setForwardOnly(true);
    query.exec(statement);
    throwIfQueryFailed(query, where);
    AttachmentList attachments;
    while (query.next())
        attachments.append(fromRow(query));
    finishRead(query, where);
    return attachments;
}

// Both ends of the range are included: with 5 and 9 as first and last id, attachments 5 and 9 are
// in the map if they belong to the room.
EntityIdToLastModifiedMap
AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    EntityIdToLastModifiedMap map;
    execRead(m_daoImplNeeds->preparedQuery(
                 "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? "
                 "AND ? <= ATTACHMENT_ID AND ATTACHMENT_ID <= ?"),
             {roomId, range.firstEntityId(), range.lastEntityId()},
             "storage_impl::AttachmentDaoImpl::attachmentIdToLastModifiedMap",
             [&](const QSqlQuery &row) {
                 map.insert(row.value(0).toLongLong(), row.value(1).toLongLong());
                 return true;
             });
    return map;
}

// The same pairs as the overload with a range, but for the whole room; attachmentSummaryChecksum
// builds on this one.
EntityIdToLastModifiedMap AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId)
{
    EntityIdToLastModifiedMap map;
    execRead(
        m_daoImplNeeds->preparedQuery(
            "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ?"),
        {roomId}, "storage_impl::AttachmentDaoImpl::attachmentIdToLastModifiedMap",
        [&](const QSqlQuery &row) {
            map.insert(row.value(0).toLongLong(), row.value(1).toLongLong());
            return true;
        });
    return map;
}

// Finds the attachments of the messages the user wrote, whichever room they are in.
QList<qint64> AttachmentDaoImpl::attachmentIdsByUserId(qint64 userId)
{
    QList<qint64> attachmentIds;
    execRead(m_daoImplNeeds->preparedQuery(
                 "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT "
                 "TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ?)"),
             {userId}, "storage_impl::AttachmentDaoImpl::attachmentIdsByUserId",
             [&](const QSqlQuery &row) {
                 attachmentIds.append(row.value(0).toLongLong());
                 return true;
             });
    return attachmentIds;
}

void AttachmentDaoImpl::deleteAttachmentsByTextMessageId(qint64 textMessageId)
{
    deleteById("DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?", textMessageId,
               "storage_impl::AttachmentDaoImpl::deleteAttachmentsByTextMessageId");
}

// The subquery looks up the user's messages at the time of the call, so this has to run before
// those TEXT_MESSAGE rows are deleted; afterwards it would match nothing and the attachments would
// stay.
void AttachmentDaoImpl::deleteAttachmentsByUserId(qint64 userId)
{
    deleteById("DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM "
               "TEXT_MESSAGE WHERE USER_ID = ?)",
               userId, "storage_impl::AttachmentDaoImpl::deleteAttachmentsByUserId");
}

// Recomputed from the table on each call: the room's ids and last-modified times are loaded, split
// into pages by pageSize and condensed into one checksum. Only these two columns feed it, so a
// changed attachment shows up only if its last-modified time changed too.
QByteArray AttachmentDaoImpl::attachmentSummaryChecksum(qint64 roomId, int pageSize)
{
    return attachmentIdToLastModifiedMap(roomId).toEntityPageList(pageSize).checksum();
}

qint64 AttachmentDaoImpl::attachmentCount()
{
    static const char *const where = "storage_impl::AttachmentDaoImpl::attachmentCount";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery("SELECT COUNT (*) FROM ATTACHMENT");
    query->exec();
    throwIfQueryFailed(*query, where);
    qint64 count = 0;
    if (query->next())
        count = query->value(0).toLongLong();
    finishRead(*query, where);
    return count;
}

// Expects the columns in the order of the CREATE TABLE statement: index 0 is the id, 3 the state,
// 7 the properties and 9 the last-modified time. Rows from a statement that selects fewer columns
// must not be passed here.
Attachment AttachmentDaoImpl::fromRow(const QSqlQuery &query)
{
    return Attachment(query.value(0).toLongLong(), query.value(1).toLongLong(),
                      query.value(2).toLongLong(), AttachmentState::fromInt(query.value(3).toInt()),
                      query.value(4).toString(), query.value(5).toLongLong(),
                      query.value(6).toByteArray(),
                      AttachmentProperties::fromByteArray(query.value(7).toByteArray()),
                      query.value(8).toLongLong(), query.value(9).toLongLong());
}

// Shared by the deletes, so sql must hold exactly one placeholder, for id. It may be any id the
// statement filters on: attachment, message, room or user. Matching no row is not a failure; only
// a failed statement throws.
void AttachmentDaoImpl::deleteById(const char *sql, qint64 id, const char *where)
{
    // The text begins with DELETE, so this also makes sure a transaction is open.
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(sql);
    bindValues(query, {id});
    query->exec();
    throwIfQueryFailed(*query, where);
}

} // namespace storage_impl
