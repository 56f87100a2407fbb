#pragma once

#include <QList>
#include <QString>

#include "Room.h"

// An ordered list of rooms; entries may repeat.
class RoomList : public QList<Room>
{
public:
    using QList<Room>::QList;
    RoomList(const QList<Room> &other)
        : QList<Room>(other)
    { }

    RoomList roomsToAutoAddNewUsersTo() const;
    // In list order, repeats included.
    QList<qint64> roomIds() const;
    // The entries, in this list's order, whose id is among roomIds.
    RoomList roomsByRoomIds(const QList<qint64> &roomIds) const;
    RoomList roomsByRoomType(RoomType roomType) const;
    // One room per id, ascending; of several rooms with one id the last wins.
    RoomList sortedByRoomId() const;
    QString toString() const;
};
