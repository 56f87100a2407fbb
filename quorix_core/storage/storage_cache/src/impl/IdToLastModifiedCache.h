#pragma once

#include "EntityIdToLastModifiedMap.h"

#include <QHash>
#include <QtGlobal>
#include <functional>

class Attachment;
class EntityIdRange;
class TextMessage;

namespace storage_cache_impl {

// Per room, the id and last-modified time of every message (or attachment)
// in it, loaded once per room and then kept current by the single-entity
// writes. Only rooms already held are patched.
class IdToLastModifiedCache
{
public:
    using RoomLoader = std::function<EntityIdToLastModifiedMap(qint64 roomId)>;

    explicit IdToLastModifiedCache(RoomLoader loadRoom);

    EntityIdToLastModifiedMap idToLastModifiedMap(qint64 roomId);
    // Both ends of the range included; answered from the room's whole map.
    EntityIdToLastModifiedMap idToLastModifiedMap(qint64 roomId, const EntityIdRange &range);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void onAttachmentInserted(const Attachment &attachment);
    void onAttachmentUpdated(const Attachment &attachment, const Attachment &oldAttachment);
    void onAttachmentDeleted(const Attachment &attachment);

    void clear();
    // Rooms held.
    int size() const;

private:
    void setEntry(qint64 roomId, qint64 entityId, qint64 lastModifiedUtcMillis);
    void removeEntry(qint64 roomId, qint64 entityId);

    RoomLoader m_loadRoom;
    QHash<qint64, EntityIdToLastModifiedMap> m_mapsByRoomId;
};

} // namespace storage_cache_impl
