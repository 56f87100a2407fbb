/*
 * Keeps attachments by id, and per message a list of ids that refers to them, so a message's
 * attachments are put together from both. Reads fill the two caches, while the insert, update and
 * delete notices only remove entries. The wrapped DAO is used here for reading alone; the caller
 * writes to the table and reports each write afterwards.
 */
#include "impl/AttachmentHash.h"

#include "AttachmentDao.h"
#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace storage_cache_impl {

AttachmentHash::AttachmentHash(AttachmentDao *wrapped)
    : m_wrapped(wrapped)
    , m_hash(AttachmentCapacity,
             [wrapped](qint64 attachmentId) {
                 return wrapped->findAttachmentByAttachmentId(attachmentId);
             })
    // A message's list is only ever filled by byTextMessage, which loads the
    // attachments along with it.
    , m_textMessageIdToAttachmentIdsMap(TextMessageCapacity, [](qint64) { return AttachmentIds(); })
{ }

Attachment AttachmentHash::find(qint64 attachmentId)
{
    return m_hash.find(attachmentId);
}

AttachmentList AttachmentHash::select(const QList<qint64> &attachmentIds)
{
    // The map sorts by id and holds each id once: asking for 9, 4, 9 gives 4, 9.
    const QMap<qint64, Attachment> found = m_hash.select(attachmentIds);
    AttachmentList result;
    result.reserve(found.size());
    for (const Attachment &attachment : found) {
        result.append(attachment);
    }
    return result;
}

AttachmentList AttachmentHash::byTextMessage(qint64 textMessageId)
{
    if (m_textMessageIdToAttachmentIdsMap.contains(textMessageId)) {
        // An id list can outlive its attachments, as up to 10240 lists but only 1024 attachments
        // are kept, so the attachments are asked for again by id.
        return select(m_textMessageIdToAttachmentIdsMap.find(textMessageId).ids);
    }
    const AttachmentList attachments = m_wrapped->selectAttachmentsByTextMessageId(textMessageId);
    // The true marks the list as held even when it is empty, so a message without attachments does
    // not count as null.
    m_textMessageIdToAttachmentIdsMap.store(textMessageId,
                                            AttachmentIds {attachments.attachmentIds(), true});
    for (const Attachment &attachment : attachments) {
        m_hash.store(attachment.attachmentId(), attachment);
    }
    return attachments;
}

void AttachmentHash::onAttachmentInserted(const Attachment &attachment)
{
    forget(attachment);
}

void AttachmentHash::onAttachmentUpdated(const Attachment &attachment,
                                         const Attachment &oldAttachment)
{
    // If an attachment moves from message 5 to message 8, the id lists of both are out of date, so
    // both versions are forgotten.
    forget(oldAttachment);
    forget(attachment);
}

void AttachmentHash::onAttachmentDeleted(const Attachment &attachment)
{
    forget(attachment);
}

void AttachmentHash::clear()
{
    m_hash.clear();
    m_textMessageIdToAttachmentIdsMap.clear();
}

QString AttachmentHash::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::AttachmentHash::toString")));
    builder.add(QStringLiteral("m_hash.size()"), m_hash.size());
    builder.add(QStringLiteral("m_textMessageIdToAttachmentIdsMap.size()"),
                m_textMessageIdToAttachmentIdsMap.size());
    return builder.toString();
}

void AttachmentHash::forget(const Attachment &attachment)
{
    // Nothing written is kept: the next read takes the row as stored.
    m_hash.remove(attachment.attachmentId());
    m_textMessageIdToAttachmentIdsMap.remove(attachment.textMessageId());
}

} // namespace storage_cache_impl
