#include "impl/RoomCache.h"

#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace storage_cache_impl {

RoomCache::RoomCache(RoomDao *wrapped)
    : m_wrapped(wrapped)
{ }

RoomCache::~RoomCache() = default;

qint64 RoomCache::nextRoomId()
{
    return m_wrapped->nextRoomId();
}

// Writes are forwarded first; the map is patched only once the call has
// returned and only if it is still there (a discarded pass clears it).

void RoomCache::insertRoom(const Room &room)
{
    roomsById();
    m_wrapped->insertRoom(room);
    if (m_pMap) {
        m_pMap->insert(room.roomId(), room);
    }
    m_allRooms.clear();
}

void RoomCache::updateRoom(const Room &room)
{
    roomsById();
    m_wrapped->updateRoom(room);
    if (!m_pMap) {
        m_allRooms.clear();
        return;
    }
    const auto held = m_pMap->find(room.roomId());
    if (held != m_pMap->end()) {
        // The table keeps the creation time of the insert.
        *held = Room(room.roomId(), room.roomType(), room.roomName(), room.properties(),
                     held->createdUtcMillis(), room.lastModifiedUtcMillis());
    }
    m_allRooms.clear();
}

Room RoomCache::findRoomByRoomId(qint64 roomId)
{
    return roomsById().value(roomId);
}

RoomList RoomCache::selectAllRooms()
{
    if (m_allRooms.isEmpty()) {
        const QMap<qint64, Room> &rooms = roomsById();
        m_allRooms.reserve(rooms.size());
        for (const Room &room : rooms) {
            m_allRooms.append(room);
        }
    }
    return m_allRooms;
}

void RoomCache::deleteRoomByRoomId(qint64 roomId)
{
    roomsById();
    m_wrapped->deleteRoomByRoomId(roomId);
    if (m_pMap) {
        m_pMap->remove(roomId);
    }
    m_allRooms.clear();
}

void RoomCache::clear()
{
    m_pMap.reset();
    m_allRooms.clear();
}

QString RoomCache::toString() const
{
    const QString className = StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::RoomCache::toString"));
    if (!m_pMap) {
        return className + QStringLiteral("[Empty]");
    }
    ToStringBuilder builder(className);
    builder.add(QStringLiteral("m_pMap->size()"), qint64(m_pMap->size()));
    builder.add(QStringLiteral("m_allRooms.size()"), qint64(m_allRooms.size()));
    return builder.toString();
}

const QMap<qint64, Room> &RoomCache::roomsById()
{
    if (!m_pMap) {
        // Installed only once the table was read: a failed read must not
        // leave an empty map that answers for the table.
        const RoomList rooms = m_wrapped->selectAllRooms();
        auto loaded = std::make_unique<QMap<qint64, Room>>();
        for (const Room &room : rooms) {
            loaded->insert(room.roomId(), room);
        }
        m_pMap = std::move(loaded);
    }
    return *m_pMap;
}

} // namespace storage_cache_impl
