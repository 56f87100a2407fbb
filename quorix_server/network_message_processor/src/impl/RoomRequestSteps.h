#pragma once

#include <QString>
#include <QtGlobal>

#include "RoomProperties.h"
#include "UserToRoomRelationProperties.h"

class Engine;

namespace network_message_processor_impl {

// The change that several room requests share, each told by which field it
// touches. Both give the refusal text for the response, or an empty text
// when the change was made.

using MembershipFlagSetter = void (UserToRoomRelationProperties::*)(bool);

// Sets one flag of the user's membership of the room and keeps the rest of
// its properties.
QString setMembershipFlag(Engine *engine, qint64 userId, qint64 roomId, MembershipFlagSetter setter,
                          bool value);

using RoomFlagGetter = bool (RoomProperties::*)() const;
using RoomFlagSetter = void (RoomProperties::*)(bool);

// Sets one flag of the room's properties; a flag that already has the value
// writes nothing, so that no change is announced to the members.
QString setRoomFlag(Engine *engine, qint64 roomId, RoomFlagGetter getter, RoomFlagSetter setter,
                    bool value);

} // namespace network_message_processor_impl
