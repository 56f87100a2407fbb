#pragma once

#include "Room.h"
#include "RoomDao.h"
#include "RoomList.h"

#include <QMap>
#include <QString>
#include <memory>

namespace storage_cache_impl {

// The whole ROOM table in memory after its first use, plus the list of all
// rooms in ascending id order, built when first asked.
class RoomCache : public RoomDao
{
public:
    explicit RoomCache(RoomDao *wrapped);
    ~RoomCache() override;

    qint64 nextRoomId() override;
    void insertRoom(const Room &room) override;
    void updateRoom(const Room &room) override;
    Room findRoomByRoomId(qint64 roomId) override;
    RoomList selectAllRooms() override;
    void deleteRoomByRoomId(qint64 roomId) override;

    void clear();
    QString toString() const;

private:
    const QMap<qint64, Room> &roomsById();

    RoomDao *m_wrapped;
    // Null until first used; then exactly the rows of the table.
    std::unique_ptr<QMap<qint64, Room>> m_pMap;
    // Empty, or the rooms of m_pMap in ascending id order.
    RoomList m_allRooms;
};

} // namespace storage_cache_impl
