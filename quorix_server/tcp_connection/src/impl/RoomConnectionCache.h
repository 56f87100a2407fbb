#pragma once

#include <QHash>

#include "TcpConnectionList.h"

class UserSessionLookup;
class UserToRoomRelationEngine;

namespace tcp_connection_impl {

// The connections of each room's members as the finder last built them,
// kept while nothing they were built from has changed: the connections and
// their bindings, the live sessions and the memberships. Every fan-out to a
// room asks for its list; rebuilding it for each message costs the main
// thread far more than sending does.
class RoomConnectionCache
{
public:
    // Rooms kept at most; past it the lists start over, so that lookups of
    // ever new room ids cannot make the cache grow without end.
    static constexpr int kMaxRooms = 4096;

    // What a list was built from. Each part changes with every change of
    // its source, and a source object made anew never repeats an earlier
    // value, so equal stamps mean equal inputs.
    struct Stamp
    {
        quint64 connectionGeneration = 0;
        const UserSessionLookup *userSessions = nullptr;
        quint64 userSessionGeneration = 0;
        const UserToRoomRelationEngine *memberships = nullptr;
        quint64 membershipVersion = 0;

        bool operator==(const Stamp &other) const = default;
    };

    // The room's list kept under this stamp, or null. A new stamp drops
    // every list kept under an older one.
    const TcpConnectionList *find(qint64 roomId, const Stamp &stamp);
    // Keeps the list built from what the stamp was taken of. An empty list
    // is not kept: it costs nothing to build again, and rooms nobody is
    // connected to, or that do not exist, would only fill the cache.
    void insert(qint64 roomId, const Stamp &stamp, const TcpConnectionList &connections);
    void clear();
    int size() const { return int(m_connectionsByRoomId.size()); }

private:
    void adopt(const Stamp &stamp);

    Stamp m_stamp;
    QHash<qint64, TcpConnectionList> m_connectionsByRoomId;
};

} // namespace tcp_connection_impl
