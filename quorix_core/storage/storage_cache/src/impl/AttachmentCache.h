#pragma once

#include "AttachmentDao.h"
#include "impl/AttachmentHash.h"
#include "impl/IdToLastModifiedCache.h"
#include "impl/SummaryChecksumCache.h"

#include <QString>

namespace storage_cache_impl {

// Recently used attachments, each room's id to last-modified map and its
// summary checksums, in front of the ATTACHMENT table.
class AttachmentCache : public AttachmentDao
{
public:
    explicit AttachmentCache(AttachmentDao *wrapped);

    qint64 nextAttachmentId() override;
    void insertAttachment(const Attachment &attachment) override;
    // Logs and writes nothing for an attachment the table does not have.
    void updateAttachment(const Attachment &attachment) override;
    // Ignores an attachment the table does not have.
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

    void clear();
    QString toString() const;

private:
    AttachmentDao *m_wrapped;
    AttachmentHash m_attachmentHash;
    IdToLastModifiedCache m_attachmentIdToLastModifiedCache;
    SummaryChecksumCache m_attachmentSummaryChecksumCache;
};

} // namespace storage_cache_impl
