/*
 * Holds one whole id to last-modified map per room, filled by the loader on the room's first read
 * and used for full and range reads alike. Message and attachment notices all end in setEntry and
 * removeEntry, which see just a room id and an entity id. Nothing marks which kind an id is, so
 * one instance must serve only messages or only attachments.
 */
#include "impl/IdToLastModifiedCache.h"

#include "Attachment.h"
#include "EntityIdRange.h"
#include "TextMessage.h"

namespace storage_cache_impl {

IdToLastModifiedCache::IdToLastModifiedCache(RoomLoader loadRoom)
    : m_loadRoom(std::move(loadRoom))
{ }

EntityIdToLastModifiedMap IdToLastModifiedCache::idToLastModifiedMap(qint64 roomId)
{
    const auto found = m_mapsByRoomId.constFind(roomId);
    if (found != m_mapsByRoomId.cend()) {
        return *found;
    }
    // Installed only once the load has returned: a failed load leaves no
    // empty map behind that later reads would take for an empty room.
    const EntityIdToLastModifiedMap loaded = m_loadRoom(roomId);
    m_mapsByRoomId.insert(roomId, loaded);
    return loaded;
}

EntityIdToLastModifiedMap IdToLastModifiedCache::idToLastModifiedMap(qint64 roomId,
                                                                     const EntityIdRange &range)
{
    const auto found = m_mapsByRoomId.constFind(roomId);
    if (found != m_mapsByRoomId.cend()) {
        return found->subMapInRange(range);
    }
    // A miss loads and keeps the whole room, not just the range, so the next range is cut from
    // memory.
    return idToLastModifiedMap(roomId).subMapInRange(range);
}

void IdToLastModifiedCache::onTextMessageInserted(const TextMessage &textMessage)
{
    setEntry(textMessage.roomId(), textMessage.textMessageId(),
             textMessage.lastModifiedUtcMillis());
}

void IdToLastModifiedCache::onTextMessageUpdated(const TextMessage &textMessage,
                                                 const TextMessage &oldTextMessage)
{
    // Removed first and set second: in an unchanged room the other order would delete the new
    // entry. On a move from room 3 to room 5 the entry leaves 3 and appears in 5.
    removeEntry(oldTextMessage.roomId(), oldTextMessage.textMessageId());
    setEntry(textMessage.roomId(), textMessage.textMessageId(),
             textMessage.lastModifiedUtcMillis());
}

void IdToLastModifiedCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    removeEntry(textMessage.roomId(), textMessage.textMessageId());
}

void IdToLastModifiedCache::onAttachmentInserted(const Attachment &attachment)
{
    setEntry(attachment.roomId(), attachment.attachmentId(), attachment.lastModifiedUtcMillis());
}

void IdToLastModifiedCache::onAttachmentUpdated(const Attachment &attachment,
                                                const Attachment &oldAttachment)
{
    removeEntry(oldAttachment.roomId(), oldAttachment.attachmentId());
    setEntry(attachment.roomId(), attachment.attachmentId(), attachment.lastModifiedUtcMillis());
}

void IdToLastModifiedCache::onAttachmentDeleted(const Attachment &attachment)
{
    removeEntry(attachment.roomId(), attachment.attachmentId());
}

void IdToLastModifiedCache::clear()
{
    m_mapsByRoomId.clear();
}

int IdToLastModifiedCache::size() const
{
    return int(m_mapsByRoomId.size());
}

void IdToLastModifiedCache::setEntry(qint64 roomId, qint64 entityId, qint64 lastModifiedUtcMillis)
{
    const auto found = m_mapsByRoomId.find(roomId);
    // A room not held is skipped: a map made here would hold this single entry and be read as the
    // whole room.
    if (found != m_mapsByRoomId.end()) {
        found->insert(entityId, lastModifiedUtcMillis);
    }
}

void IdToLastModifiedCache::removeEntry(qint64 roomId, qint64 entityId)
{
    const auto found = m_mapsByRoomId.find(roomId);
    // No room is loaded just to remove an entry from it.
    if (found != m_mapsByRoomId.end()) {
        found->remove(entityId);
    }
}

} // namespace storage_cache_impl
