#pragma once

#include "UserList.h"
#include "UsersToRoomsChart.h"

class Engine;

// Collects what one user may see of the organisation: rooms, users and the
// memberships between them, for the client to compare with its own copy.
// Reads the engine on the main thread; the finished chart may travel.
class UsersToRoomsChartBuilder
{
public:
    UsersToRoomsChartBuilder(qint64 userId, Engine *engine);

    // The chart of the user's own rooms.
    UsersToRoomsChart buildForUser() const;
    UsersToRoomsChart build(bool onlyRoomsOfUser) const;
    // The user's fellow members and everyone who wrote in the user's rooms
    // (former members too), or all users for an active administrator or
    // when not limited to the user's rooms; always the user himself.
    UserList visibleUsers(bool onlyRoomsOfUser) const;

private:
    qint64 m_userId;
    Engine *m_engine;
};
