#include "impl/RoomRequestSteps.h"

#include <QDateTime>
#include <QDebug>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

namespace network_message_processor_impl {

QString setMembershipFlag(Engine *engine, qint64 userId, qint64 roomId, MembershipFlagSetter setter,
                          bool value)
{
    UserToRoomRelationEngine *relations = engine->userToRoomRelationEngine();
    const UserToRoomRelation relation
        = relations->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    if (relation.isNull()) {
        return userToRoomRelationNotFoundText(userId, roomId);
    }
    UserToRoomRelationProperties properties = relation.properties();
    (properties.*setter)(value);
    relations->updateUserToRoomRelation(UserToRoomRelation(userId, roomId, properties));
    return {};
}

QString setRoomFlag(Engine *engine, qint64 roomId, RoomFlagGetter getter, RoomFlagSetter setter,
                    bool value)
{
    RoomEngine *rooms = engine->roomEngine();
    const Room room = rooms->findRoomByRoomId(roomId);
    if (room.isNull()) {
        const QString text = roomNotFoundText(roomId);
        qCritical().noquote() << text;
        return text;
    }
    if ((room.properties().*getter)() == value) {
        return {};
    }
    RoomProperties properties = room.properties();
    (properties.*setter)(value);
    rooms->updateRoom(Room(room.roomId(), room.roomType(), room.roomName(), properties,
                           room.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
    return {};
}

} // namespace network_message_processor_impl
