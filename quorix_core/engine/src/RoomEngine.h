#pragma once

#include "Room.h"
#include "RoomList.h"
#include "RoomType.h"
#include "UserToRoomRelationList.h"

#include <QList>
#include <QObject>

class TimeRange;

// Chat rooms: creation with their first members, the private room of two
// users, changes, deletion with everything in the room, the clearing of a
// stretch of history, and the room queries everyone else asks.
class RoomEngine : public QObject
{
    Q_OBJECT
public:
    explicit RoomEngine(QObject *parent = nullptr);
    ~RoomEngine() override;

    // Each call uses up one id.
    virtual qint64 nextRoomId() = 0;
    // Stores the room and its memberships with one event for the room alone;
    // every check comes before the first write.
    virtual void createRoom(const Room &room, const UserToRoomRelationList &relations) = 0;
    // A caller finds the new room with findPrivateRoom.
    virtual void createPrivateRoom(qint64 userId, qint64 otherUserId) = 0;
    // Stored as given: the caller sets the last-modified time.
    virtual void updateRoom(const Room &room) = 0;
    virtual void deleteRoom(qint64 roomId) = 0;
    // Deletes the room's top-level messages created in [start, end), each
    // with its replies.
    virtual void clearChatHistory(qint64 roomId, const TimeRange &timeRange) = 0;
    virtual Room findRoomByRoomId(qint64 roomId) = 0;
    // Null for a user with himself.
    virtual Room findPrivateRoom(qint64 userId, qint64 otherUserId) = 0;
    virtual RoomList selectRoomsByRoomIds(const QList<qint64> &roomIds) = 0;
    // The rooms the user is a member of.
    virtual RoomList selectRoomsByUserId(qint64 userId) = 0;
    virtual RoomList selectRoomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) = 0;
    virtual QList<qint64> roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) = 0;
    virtual RoomList selectAllRooms() = 0;
    virtual bool privateRoomExists(qint64 userId, qint64 otherUserId) = 0;
    virtual bool isUserRelatedToRoom(qint64 userId, qint64 roomId) = 0;
};
