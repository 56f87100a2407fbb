/*
 * Keeps, per room, the checksums of its paged room map for the page sizes last asked for. A miss
 * computes the checksum through the room map reader; message and attachment events drop the whole
 * room, because its checksums all derive from the same map. The held checksums can be saved as
 * nested hash bytes and loaded again.
 */
#include "impl/SummaryChecksumCache.h"

#include "Attachment.h"
#include "EntityPageList.h"
#include "TextMessage.h"
#include "impl/StorageCacheUtil.h"

#include <algorithm>

namespace storage_cache_impl {

SummaryChecksumCache::SummaryChecksumCache(RoomMapReader roomMap)
    : m_roomMap(std::move(roomMap))
{ }

QByteArray SummaryChecksumCache::checksum(qint64 roomId, int pageSize)
{
    const auto held = m_checksumsByRoomId.find(roomId);
    if (held != m_checksumsByRoomId.end()) {
        RoomChecksums &checksums = *held;
        for (qsizetype i = 0; i < checksums.size(); ++i) {
            if (checksums.at(i).pageSize == pageSize) {
                // Copied out before the move below, which shifts the list and puts another entry
                // at this index.
                const QByteArray result = checksums.at(i).checksum;
                // The list runs from least to most recently used, so a hit goes to the end: with
                // sizes 20 and 50 held, asking for 20 leaves 50, 20. An entry already at the end
                // stays put.
                if (i + 1 < checksums.size()) {
                    checksums.move(i, checksums.size() - 1);
                }
                return result;
            }
        }
    }
    // The room map may come from the database; nothing held is touched
    // until it has returned, and the room is looked up afresh afterwards.
    const QByteArray computed = m_roomMap(roomId).toEntityPageList(pageSize).checksum();
    // Creates an empty list if the room has none, be it new or dropped in the meantime.
    RoomChecksums &checksums = m_checksumsByRoomId[roomId];
    checksums.append(PageChecksum {pageSize, computed});
    // The front is the least recently used size; the one just appended is at the back and goes
    // last.
    while (checksums.size() > MaxPageSizesPerRoom) {
        checksums.removeFirst();
    }
    return computed;
}

void SummaryChecksumCache::onTextMessageInserted(const TextMessage &textMessage)
{
    m_checksumsByRoomId.remove(textMessage.roomId());
}

void SummaryChecksumCache::onTextMessageUpdated(const TextMessage &textMessage,
                                                const TextMessage &oldTextMessage)
{
    // A message that changed rooms alters both maps. If the room is the same, the second remove
    // finds nothing.
    m_checksumsByRoomId.remove(textMessage.roomId());
    m_checksumsByRoomId.remove(oldTextMessage.roomId());
}

void SummaryChecksumCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    m_checksumsByRoomId.remove(textMessage.roomId());
}

void SummaryChecksumCache::onAttachmentInserted(const Attachment &attachment)
{
    m_checksumsByRoomId.remove(attachment.roomId());
}

void SummaryChecksumCache::onAttachmentUpdated(const Attachment &attachment,
                                               const Attachment &oldAttachment)
{
    // As with messages, both the new and the old room are dropped.
    m_checksumsByRoomId.remove(attachment.roomId());
    m_checksumsByRoomId.remove(oldAttachment.roomId());
}

void SummaryChecksumCache::onAttachmentDeleted(const Attachment &attachment)
{
    m_checksumsByRoomId.remove(attachment.roomId());
}

void SummaryChecksumCache::clear()
{
    m_checksumsByRoomId.clear();
}

int SummaryChecksumCache::size() const
{
    return int(m_checksumsByRoomId.size());
}

int SummaryChecksumCache::pageSizeCount(qint64 roomId) const
{
    // value() yields an empty list for an unknown room, so the answer is 0 and no entry is
    // created.
    return int(m_checksumsByRoomId.value(roomId).size());
}

QByteArray SummaryChecksumCache::toByteArray() const
{
    StorageCacheUtil::NestedHash hash;
    hash.reserve(m_checksumsByRoomId.size());
    for (auto it = m_checksumsByRoomId.cbegin(); it != m_checksumsByRoomId.cend(); ++it) {
        // The reference is used only within this pass, as later inserts into the outer hash may
        // move its values.
        QHash<qint64, QByteArray> &inner = hash[it.key()];
        for (const PageChecksum &entry : it.value()) {
            inner.insert(entry.pageSize, entry.checksum);
        }
    }
    return StorageCacheUtil::toByteArray(hash);
}

bool SummaryChecksumCache::fromByteArray(const QByteArray &bytes)
{
    StorageCacheUtil::NestedHash hash;
    // On refusal the checksums held so far stay as they are.
    if (!StorageCacheUtil::fromByteArray(bytes, &hash)) {
        return false;
    }
    QHash<qint64, RoomChecksums> loaded;
    loaded.reserve(hash.size());
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        // The saved form keeps no use order; the bound holds for what was
        // saved too, so a room keeps its smallest page sizes.
        QList<qint64> pageSizes = it.value().keys();
        std::sort(pageSizes.begin(), pageSizes.end());
        // Sorted ascending, the cut drops the largest: with a bound of 2, the sizes 100, 20, 50
        // become 20, 50. qMin keeps resize from padding a shorter list with zero page sizes.
        pageSizes.resize(qMin<qsizetype>(pageSizes.size(), MaxPageSizesPerRoom));
        RoomChecksums &checksums = loaded[it.key()];
        for (const qint64 pageSize : std::as_const(pageSizes)) {
            // Ascending order becomes the use order, so until a size is asked for again the
            // smallest is evicted first.
            checksums.append(PageChecksum {pageSize, it.value().value(pageSize)});
        }
    }
    // Replaces what was held rather than merging with it.
    m_checksumsByRoomId = loaded;
    return true;
}

} // namespace storage_cache_impl
