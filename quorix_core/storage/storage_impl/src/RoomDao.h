#pragma once

#include <QtGlobal>

class Room;
class RoomList;

// The ROOM table: chat rooms.
class RoomDao
{
public:
    virtual ~RoomDao() = default;

    virtual qint64 nextRoomId() = 0;
    virtual void insertRoom(const Room &room) = 0;
    // Keeps the creation time of the insert.
    virtual void updateRoom(const Room &room) = 0;
    virtual Room findRoomByRoomId(qint64 roomId) = 0;
    virtual RoomList selectAllRooms() = 0;
    // Fails while memberships, messages or attachments still refer to it.
    virtual void deleteRoomByRoomId(qint64 roomId) = 0;
};
