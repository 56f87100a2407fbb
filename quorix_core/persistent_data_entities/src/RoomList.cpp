/*
 * Filters, sorts and prints lists of rooms. The selecting methods leave this list alone and return
 * new lists of room copies, so calls can be chained.
 */
#include "RoomList.h"

#include <QMap>

// Keeps list order and repeats; with no matching room the result is empty.
RoomList RoomList::roomsToAutoAddNewUsersTo() const
{
    RoomList result;
    for (const Room &room : *this) {
        if (room.properties().autoAddNewUsersToThisRoom()) {
            result.append(room);
        }
    }
    return result;
}

QList<qint64> RoomList::roomIds() const
{
    QList<qint64> ids;
    ids.reserve(size());
    for (const Room &room : *this) {
        ids.append(room.roomId());
    }
    return ids;
}

RoomList RoomList::roomsByRoomIds(const QList<qint64> &roomIds) const
{
    RoomList result;
    for (const Room &room : *this) {
        // A linear search per room, so the cost grows with the product of both sizes. Ids that no
        // room has are ignored.
        if (roomIds.contains(room.roomId())) {
            result.append(room);
        }
    }
    return result;
}

RoomList RoomList::roomsByRoomType(RoomType roomType) const
{
    RoomList result;
    for (const Room &room : *this) {
        if (room.roomType() == roomType) {
            result.append(room);
        }
    }
    return result;
}

RoomList RoomList::sortedByRoomId() const
{
    QMap<qint64, Room> byId;
    for (const Room &room : *this) {
        // Insert replaces an earlier room with the same key: ids 3, 1, 3 give room 1 and then the
        // second room 3.
        byId.insert(room.roomId(), room);
    }
    return RoomList(byId.values());
}

QString RoomList::toString() const
{
    QString text = QStringLiteral("RoomList[");
    for (qsizetype i = 0; i < size(); ++i) {
        if (i > 0) {
            text += QLatin1String(", ");
        }
        text += at(i).toString();
    }
    text += QLatin1Char(']');
    return text;
}
