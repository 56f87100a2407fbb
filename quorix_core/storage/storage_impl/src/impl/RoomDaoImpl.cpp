/*
 * Stores rooms one per row in the ROOM table, with the properties serialized to a byte array.
 * Writes go through execWrite() and reads through execRead(), both with queries from the shared
 * cache, and fromRow() turns a result row back into a Room. The caller is expected to take an id
 * from nextRoomId() and put it in the room before inserting it.
 */
#include "impl/RoomDaoImpl.h"

#include "Room.h"
#include "RoomList.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

RoomDaoImpl::RoomDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, "
        "ROOM_NAME TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
        "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)"));
}

qint64 RoomDaoImpl::nextRoomId()
{
    return m_daoImplNeeds->nextEntityId(EntityType::Room);
}

// An id that is already in the table breaks the primary key, and the failed insert throws.
void RoomDaoImpl::insertRoom(const Room &room)
{
    execWrite(m_daoImplNeeds->preparedQuery(
                  "INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, "
                  "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?)"),
              {room.roomId(), int(room.roomType().value()), room.roomName(),
               room.properties().toByteArray(), room.createdUtcMillis(),
               room.lastModifiedUtcMillis()},
              "storage_impl::RoomDaoImpl::insertRoom");
}

// The creation time is not among the updated columns, so a different value in the room is ignored.
// An unknown id changes no row and raises no error.
void RoomDaoImpl::updateRoom(const Room &room)
{
    execWrite(
        m_daoImplNeeds->preparedQuery("UPDATE ROOM SET ROOM_TYPE = ?, ROOM_NAME = ?, PROPERTIES = "
                                      "?, LAST_MODIFIED_UTC_MILLIS = ? WHERE ROOM_ID = ?"),
        {int(room.roomType().value()), room.roomName(), room.properties().toByteArray(),
         room.lastModifiedUtcMillis(), room.roomId()},
        "storage_impl::RoomDaoImpl::updateRoom");
}

// Returns a default-constructed Room when the id is unknown.
Room RoomDaoImpl::findRoomByRoomId(qint64 roomId)
{
    Room room;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM ROOM WHERE ROOM_ID = ?"), {roomId},
             "storage_impl::RoomDaoImpl::findRoomByRoomId", [&](const QSqlQuery &row) {
                 room = fromRow(row);
                 return false;
             });
    return room;
}

// The statement has no ORDER BY, so callers should not rely on the order of the rooms.
RoomList RoomDaoImpl::selectAllRooms()
{
    RoomList rooms;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM ROOM"), {},
             "storage_impl::RoomDaoImpl::selectAllRooms", [&](const QSqlQuery &row) {
                 rooms.append(fromRow(row));
                 return true;
             });
    return rooms;
}

void RoomDaoImpl::deleteRoomByRoomId(qint64 roomId)
{
    execWrite(m_daoImplNeeds->preparedQuery("DELETE FROM ROOM WHERE ROOM_ID = ?"), {roomId},
              "storage_impl::RoomDaoImpl::deleteRoomByRoomId");
}

// Positions follow the CREATE TABLE order, because the reads use SELECT *; a column added in the
// middle would shift them.
Room RoomDaoImpl::fromRow(const QSqlQuery &query)
{
    return Room(query.value(0).toLongLong(), RoomType::fromInt(qint8(query.value(1).toInt())),
                query.value(2).toString(),
                RoomProperties::fromByteArray(query.value(3).toByteArray()),
                query.value(4).toLongLong(), query.value(5).toLongLong());
}

} // namespace storage_impl
