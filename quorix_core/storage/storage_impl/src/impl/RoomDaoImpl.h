/*
 * Declares the ROOM table's implementation of RoomDao, which keeps no rooms in memory and works
 * through the shared DaoImplNeeds.
 */
#pragma once

#include "RoomDao.h"

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

class RoomDaoImpl : public RoomDao
{
public:
    explicit RoomDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextRoomId() override;
    void insertRoom(const Room &room) override;
    void updateRoom(const Room &room) override;
    Room findRoomByRoomId(qint64 roomId) override;
    RoomList selectAllRooms() override;
    void deleteRoomByRoomId(qint64 roomId) override;

private:
    static Room fromRow(const QSqlQuery &query);

    // Not owned; it must outlive this object.
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
