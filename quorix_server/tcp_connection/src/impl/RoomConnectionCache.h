#pragma once

#include <QHash>

#include <memory>

#include "TcpConnectionList.h"

class UserSessionLookup;
class UserToRoomRelationEngine;

namespace tcp_connection_impl {

class TcpConnectionDeliveryPlan;

// The connections of each room's members as the finder last built them,
// kept while nothing they were built from has changed: the connections,
// their bindings and protocol versions, the live sessions and the
// memberships. Every fan-out to a room asks for its list; rebuilding it,
// and grouping it by socket thread, for each message costs the main thread
// far more than sending does.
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

    struct Room
    {
        TcpConnectionList connections;
        // Made on the first send that needs them: every connection of the
        // list, and only those that completed their handshake.
        std::shared_ptr<const TcpConnectionDeliveryPlan> toEach;
        std::shared_ptr<const TcpConnectionDeliveryPlan> toHandshaken;
    };

    // The room kept under this stamp, or null. A new stamp drops every room
    // kept under an older one.
    Room *find(qint64 roomId, const Stamp &stamp);
    // Keeps the list built from what the stamp was taken of.
    Room *insert(qint64 roomId, const Stamp &stamp, const TcpConnectionList &connections);
    // Kept lists may name a connection that goes: the pool drops them all
    // at once rather than on the next lookup.
    void clear();
    int size() const { return int(m_rooms.size()); }

private:
    void adopt(const Stamp &stamp);

    Stamp m_stamp;
    QHash<qint64, Room> m_rooms;
};

} // namespace tcp_connection_impl
