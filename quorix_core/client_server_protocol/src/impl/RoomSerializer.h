#pragma once

#include <QByteArray>

#include "Room.h"
#include "RoomList.h"

namespace client_server_protocol_impl {

// Rooms inside payloads: one room as an ArgList of its six fields, a list as
// one ByteArray item per room. A null room is an empty array both ways.
class RoomSerializer
{
public:
    RoomSerializer() = delete;

    // The readers change out only when they return true.
    static bool fromByteArray(const QByteArray &bytes, Room *out);
    static bool fromByteArray(const QByteArray &bytes, RoomList *out);

    static QByteArray toByteArray(const Room &room);
    static QByteArray toByteArray(const RoomList &rooms);
};

} // namespace client_server_protocol_impl
