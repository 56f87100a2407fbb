/*
 * Keeps per-room connection lists that all share one stamp: find and insert both go through adopt
 * first, so a changed stamp empties the map before any lookup or store.
 */
#include "impl/RoomConnectionCache.h"

#include "impl/TcpConnectionDeliveryPlan.h"

namespace tcp_connection_impl {

RoomConnectionCache::Room *RoomConnectionCache::find(qint64 roomId, const Stamp &stamp)
{
    adopt(stamp);
    const auto it = m_rooms.find(roomId);
    return it == m_rooms.end() ? nullptr : &it.value();
}

RoomConnectionCache::Room *RoomConnectionCache::insert(qint64 roomId, const Stamp &stamp,
                                                       const TcpConnectionList &connections)
{
    adopt(stamp);
    if (m_rooms.size() >= kMaxRooms) {
        m_rooms.clear();
    }
    // Taken after the clearing above, so it stays valid; a later insert, clear or new stamp may
    // invalidate the returned pointer.
    Room &room = m_rooms[roomId];
    room = Room {connections, nullptr, nullptr};
    return &room;
}

void RoomConnectionCache::clear()
{
    m_rooms.clear();
}

void RoomConnectionCache::adopt(const Stamp &stamp)
{
    if (stamp == m_stamp) {
        return;
    }
    m_rooms.clear();
    m_stamp = stamp;
}

} // namespace tcp_connection_impl
