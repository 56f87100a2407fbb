#pragma once

#include "EntityIdToLastModifiedMap.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtGlobal>
#include <functional>

class Attachment;
class TextMessage;

namespace storage_cache_impl {

// Per room and page size, the summary checksum of the room's id to
// last-modified map. Any change in a room drops all of that room's
// checksums. Callers choose the page size, so each room keeps only its most
// recently used ones.
class SummaryChecksumCache
{
public:
    using RoomMapReader = std::function<EntityIdToLastModifiedMap(qint64 roomId)>;

    static constexpr int MaxPageSizesPerRoom = 16;

    // roomMap is the owning cache's whole-room read, so a held map is used
    // instead of the database.
    explicit SummaryChecksumCache(RoomMapReader roomMap);

    QByteArray checksum(qint64 roomId, int pageSize);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void onAttachmentInserted(const Attachment &attachment);
    void onAttachmentUpdated(const Attachment &attachment, const Attachment &oldAttachment);
    void onAttachmentDeleted(const Attachment &attachment);

    void clear();
    // Rooms held.
    int size() const;
    // Page sizes held for the room.
    int pageSizeCount(qint64 roomId) const;

    QByteArray toByteArray() const;
    // Replaces what is held only when the bytes could be read.
    bool fromByteArray(const QByteArray &bytes);

private:
    struct PageChecksum
    {
        qint64 pageSize;
        QByteArray checksum;
    };
    // Least recently used first; short enough that a scan beats a hash.
    using RoomChecksums = QList<PageChecksum>;

    RoomMapReader m_roomMap;
    QHash<qint64, RoomChecksums> m_checksumsByRoomId;
};

} // namespace storage_cache_impl
