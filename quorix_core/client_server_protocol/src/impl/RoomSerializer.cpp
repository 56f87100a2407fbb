#include "impl/RoomSerializer.h"

#include <QDebug>

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

bool RoomSerializer::fromByteArray(const QByteArray &bytes, Room *out)
{
    return ByteArrayItemList::readItem(
        bytes, out,
        [](ArgReader &reader) {
            const qint64 roomId = reader.readInt64();
            const qint8 roomType = reader.readInt8();
            const QString roomName = reader.readString();
            const QByteArray properties = reader.readByteArray();
            const qint64 createdUtcMillis = reader.readInt64();
            const qint64 lastModifiedUtcMillis = reader.readInt64();
            return [=] {
                const RoomType type = RoomType::fromInt(roomType);
                const RoomProperties roomProperties = RoomProperties::fromByteArray(properties);
                return Room(roomId, type, roomName, roomProperties, createdUtcMillis,
                            lastModifiedUtcMillis);
            };
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, RoomList *out)
{
    return ByteArrayItemList::read(
        bytes, out, [](const QByteArray &item, Room *room) { return fromByteArray(item, room); },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray RoomSerializer::toByteArray(const Room &room)
{
    return ByteArrayItemList::writeItem(room, [](const Room &room, ArgList *args) {
        args->addInt64(room.roomId());
        args->addInt8(room.roomType().value());
        args->addString(room.roomName());
        args->addByteArray(room.properties().toByteArray());
        args->addInt64(room.createdUtcMillis());
        args->addInt64(room.lastModifiedUtcMillis());
    });
}

QByteArray RoomSerializer::toByteArray(const RoomList &rooms)
{
    return ByteArrayItemList::write(rooms, [](const Room &room) { return toByteArray(room); });
}

} // namespace client_server_protocol_impl
