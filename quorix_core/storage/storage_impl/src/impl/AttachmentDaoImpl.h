/*
 * Declares the attachment table's implementation of AttachmentDao. It holds no attachment data of
 * its own: every call goes to the database through the shared DaoImplNeeds, so results reflect the
 * table at that moment.
 */
#pragma once

#include "AttachmentDao.h"

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

// Creating one already touches the database, since the constructor sets up the table and its
// indexes.
class AttachmentDaoImpl : public AttachmentDao
{
public:
    explicit AttachmentDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextAttachmentId() override;
    void insertAttachment(const Attachment &attachment) override;
    void updateAttachment(const Attachment &attachment) override;
    void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentsByRoomId(qint64 roomId) override;
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) override;
    AttachmentList selectAttachmentsByTextMessageId(qint64 textMessageId) override;
    AttachmentList selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId,
                                                            const EntityIdRange &range) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) override;
    QList<qint64> attachmentIdsByUserId(qint64 userId) override;
    void deleteAttachmentsByTextMessageId(qint64 textMessageId) override;
    void deleteAttachmentsByUserId(qint64 userId) override;
    QByteArray attachmentSummaryChecksum(qint64 roomId, int pageSize) override;
    qint64 attachmentCount() override;

private:
    // Static because it needs nothing but the current row of a SELECT * on the table.
    static Attachment fromRow(const QSqlQuery &query);
    // where names the calling method, so that a failure reports the public operation rather than
    // this helper.
    void deleteById(const char *sql, qint64 id, const char *where);

    // Not owned; it is shared access to the connection, the prepared statements and the id
    // counters.
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
