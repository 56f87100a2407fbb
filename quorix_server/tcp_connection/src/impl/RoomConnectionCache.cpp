#include "impl/RoomConnectionCache.h"

namespace tcp_connection_impl {

const TcpConnectionList *RoomConnectionCache::find(qint64 roomId, const Stamp &stamp)
{
    adopt(stamp);
    const auto it = m_connectionsByRoomId.constFind(roomId);
    return it == m_connectionsByRoomId.cend() ? nullptr : &it.value();
}

void RoomConnectionCache::insert(qint64 roomId, const Stamp &stamp,
                                 const TcpConnectionList &connections)
{
    adopt(stamp);
    if (connections.isEmpty()) {
        return;
    }
    if (m_connectionsByRoomId.size() >= kMaxRooms) {
        m_connectionsByRoomId.clear();
    }
    m_connectionsByRoomId.insert(roomId, connections);
}

void RoomConnectionCache::clear()
{
    m_connectionsByRoomId.clear();
}

void RoomConnectionCache::adopt(const Stamp &stamp)
{
    if (stamp == m_stamp) {
        return;
    }
    // The lists may name connections that are gone: none may be handed out
    // again, so they go at once rather than when their room is next asked.
    m_connectionsByRoomId.clear();
    m_stamp = stamp;
}

} // namespace tcp_connection_impl
