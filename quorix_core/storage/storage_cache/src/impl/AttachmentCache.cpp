/*
 * Answers attachment reads from three sub-caches and sends writes to the wrapped DAO. One
 * sub-cache holds attachments by id and by message, one holds each room's id to last-modified map,
 * and one holds summary checksums loaded from those maps. A single-attachment write patches all
 * three using the attachment before or after the change, while a bulk delete empties them. Id
 * allocation, the ids of a user and the total count go straight to the wrapped DAO.
 */
#include "impl/AttachmentCache.h"

#include "EntityIdRange.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

#include <QDebug>

namespace storage_cache_impl {

// The checksum loader goes through this object rather than the wrapped DAO, so a checksum miss
// reuses the room's held id map, or loads it and leaves it held for later reads. It captures this,
// so a copied or moved object would still call the first one.
AttachmentCache::AttachmentCache(AttachmentDao *wrapped)
    : m_wrapped(wrapped)
    , m_attachmentHash(wrapped)
    , m_attachmentIdToLastModifiedCache(
          [wrapped](qint64 roomId) { return wrapped->attachmentIdToLastModifiedMap(roomId); })
    , m_attachmentSummaryChecksumCache(
          [this](qint64 roomId) { return attachmentIdToLastModifiedMap(roomId); })
{ }

qint64 AttachmentCache::nextAttachmentId()
{
    return m_wrapped->nextAttachmentId();
}

// Each write is forwarded before any sub-cache changes, and the sub-caches
// then patch only what they hold at that moment: the storage may have
// cleared them while the write ran.

void AttachmentCache::insertAttachment(const Attachment &attachment)
{
    m_wrapped->insertAttachment(attachment);
    m_attachmentHash.onAttachmentInserted(attachment);
    m_attachmentIdToLastModifiedCache.onAttachmentInserted(attachment);
    m_attachmentSummaryChecksumCache.onAttachmentInserted(attachment);
}

void AttachmentCache::updateAttachment(const Attachment &attachment)
{
    // Read from the table, not from m_attachmentHash, and before the write, because the sub-caches
    // need the room and message it belonged to until now.
    const Attachment oldAttachment
        = m_wrapped->findAttachmentByAttachmentId(attachment.attachmentId());
    if (oldAttachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId" << attachment.attachmentId();
        return;
    }
    m_wrapped->updateAttachment(attachment);
    m_attachmentHash.onAttachmentUpdated(attachment, oldAttachment);
    m_attachmentIdToLastModifiedCache.onAttachmentUpdated(attachment, oldAttachment);
    m_attachmentSummaryChecksumCache.onAttachmentUpdated(attachment, oldAttachment);
}

void AttachmentCache::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    // Taken before the row goes: its room and message ids tell the sub-caches which entries to
    // drop. A miss in the hash is looked up in the table.
    const Attachment oldAttachment = m_attachmentHash.find(attachmentId);
    if (oldAttachment.isNull()) {
        return;
    }
    m_wrapped->deleteAttachmentByAttachmentId(attachmentId);
    m_attachmentHash.onAttachmentDeleted(oldAttachment);
    m_attachmentIdToLastModifiedCache.onAttachmentDeleted(oldAttachment);
    m_attachmentSummaryChecksumCache.onAttachmentDeleted(oldAttachment);
}

// There are no single attachments here to patch with, so the sub-caches are emptied for every
// room, not only this one.
void AttachmentCache::deleteAttachmentsByRoomId(qint64 roomId)
{
    clear();
    m_wrapped->deleteAttachmentsByRoomId(roomId);
}

Attachment AttachmentCache::findAttachmentByAttachmentId(qint64 attachmentId)
{
    return m_attachmentHash.find(attachmentId);
}

AttachmentList AttachmentCache::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    return m_attachmentHash.byTextMessage(textMessageId);
}

AttachmentList AttachmentCache::selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds)
{
    return m_attachmentHash.select(attachmentIds);
}

EntityIdToLastModifiedMap AttachmentCache::attachmentIdToLastModifiedMap(qint64 roomId,
                                                                         const EntityIdRange &range)
{
    return m_attachmentIdToLastModifiedCache.idToLastModifiedMap(roomId, range);
}

EntityIdToLastModifiedMap AttachmentCache::attachmentIdToLastModifiedMap(qint64 roomId)
{
    return m_attachmentIdToLastModifiedCache.idToLastModifiedMap(roomId);
}

QList<qint64> AttachmentCache::attachmentIdsByUserId(qint64 userId)
{
    return m_wrapped->attachmentIdsByUserId(userId);
}

void AttachmentCache::deleteAttachmentsByTextMessageId(qint64 textMessageId)
{
    clear();
    m_wrapped->deleteAttachmentsByTextMessageId(textMessageId);
}

void AttachmentCache::deleteAttachmentsByUserId(qint64 userId)
{
    clear();
    m_wrapped->deleteAttachmentsByUserId(userId);
}

QByteArray AttachmentCache::attachmentSummaryChecksum(qint64 roomId, int pageSize)
{
    return m_attachmentSummaryChecksumCache.checksum(roomId, pageSize);
}

qint64 AttachmentCache::attachmentCount()
{
    return m_wrapped->attachmentCount();
}

void AttachmentCache::clear()
{
    // Checksums are loaded from the id maps, so the two must be emptied together: an id map left
    // behind would feed old times into new checksums.
    m_attachmentHash.clear();
    m_attachmentIdToLastModifiedCache.clear();
    m_attachmentSummaryChecksumCache.clear();
}

QString AttachmentCache::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::AttachmentCache::toString")));
    builder.add(QStringLiteral("m_attachmentHash.toString()"), m_attachmentHash.toString());
    builder.add(QStringLiteral("m_attachmentIdToLastModifiedCache.size()"),
                m_attachmentIdToLastModifiedCache.size());
    builder.add(QStringLiteral("m_attachmentSummaryChecksumCache.size()"),
                m_attachmentSummaryChecksumCache.size());
    return builder.toString();
}

} // namespace storage_cache_impl
