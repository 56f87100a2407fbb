#pragma once

#include "GlobalPermissions.h"
#include "RoomPermissions.h"

class Engine;
class User;

// The rights a user really has, from the server's basic sets, the room's own
// set and the user's personal sets. Every rule reads these.

// Server-wide rights: the personal set over the basic one; whatever is left
// open is denied. Administrators get nothing extra here.
GlobalPermissions effectiveGlobalPermissions(qint64 userId, Engine *engine);

// Rights inside one room: nothing for a non-member (administrators
// included), everything for an active administrator who is a member, else
// the merged layers of the room's type.
RoomPermissions effectiveRoomPermissions(qint64 userId, qint64 roomId, Engine *engine);

// Closes the set: open states become denied, and a right that others rest on
// takes them with it when it is denied. Never grants anything.
RoomPermissions mergeRoomPermissions(const RoomPermissions &permissions);

// Exists, has the administrator flag and is active.
bool isUserActiveAdmin(const User &user);
bool isUserActiveAdmin(qint64 userId, Engine *engine);

// The user's membership of the room says moderator; a non-member is none.
bool isRoomModerator(qint64 userId, qint64 roomId, Engine *engine);
