/*
 * Gathers a snapshot of rooms, users and memberships as seen by one user. build() takes the rooms
 * first, because their ids select the memberships, while visibleUsers() works out the users
 * separately. Users and rooms are reduced to their id and last modification time, and memberships
 * are keyed by user and room.
 */
#include "UsersToRoomsChartBuilder.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "RoomList.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationList.h"

#include <QDebug>
#include <algorithm>

UsersToRoomsChartBuilder::UsersToRoomsChartBuilder(qint64 userId, Engine *engine)
    : m_userId(userId)
    , m_engine(engine)
{ }

UsersToRoomsChart UsersToRoomsChartBuilder::buildForUser() const
{
    return build(true);
}

UsersToRoomsChart UsersToRoomsChartBuilder::build(bool onlyRoomsOfUser) const
{
    // The flag alone decides the rooms. An active administrator who asks with true gets his own
    // rooms here, although visibleUsers() gives him all users.
    const RoomList rooms = (onlyRoomsOfUser ? m_engine->roomEngine()->selectRoomsByUserId(m_userId)
                                            : m_engine->roomEngine()->selectAllRooms())
                               .sortedByRoomId();
    QMap<qint64, qint64> userTimes;
    // A user who appears twice in the list still gives one entry, because insert() replaces the
    // value under an existing key.
    for (const User &user : visibleUsers(onlyRoomsOfUser))
        userTimes.insert(user.userId(), user.lastModifiedUtcMillis());
    QMap<qint64, qint64> roomTimes;
    for (const Room &room : rooms)
        roomTimes.insert(room.roomId(), room.lastModifiedUtcMillis());
    const UserToRoomRelationList relations
        = m_engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomIds(rooms.roomIds());
    return UsersToRoomsChart(m_userId, userTimes, roomTimes,
                             UserToRoomRelationList::toMapByUserIdAndRoomId(relations));
}

UserList UsersToRoomsChartBuilder::visibleUsers(bool onlyRoomsOfUser) const
{
    // Only an active administrator sees everyone: a suspended one is an
    // ordinary member here as everywhere else.
    const bool seesEveryone = !onlyRoomsOfUser || isUserActiveAdmin(m_userId, m_engine);
    UserList users;
    if (seesEveryone) {
        users = m_engine->userEngine()->selectAllUsers();
    } else {
        UserToRoomRelationEngine *relations = m_engine->userToRoomRelationEngine();
        const QList<qint64> roomIds = relations->roomIdsByUserId(m_userId);
        QList<qint64> userIds;
        // Someone who shares several rooms with the user is added once for each of them; the
        // duplicates are removed below.
        for (qint64 roomId : roomIds)
            userIds += relations->userIdsByRoomId(roomId);
        for (qint64 roomId : roomIds)
            userIds
                += m_engine->textMessageEngine()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
        // std::unique drops only adjacent duplicates, so the ids must be sorted first: 7, 3, 7
        // becomes 3, 7, 7 and then 3, 7.
        std::sort(userIds.begin(), userIds.end());
        userIds.erase(std::unique(userIds.begin(), userIds.end()), userIds.end());
        users = m_engine->userEngine()->selectUsersByUserIds(userIds);
    }
    // Looked up separately because a user without rooms would not be found through memberships. If
    // he is missing, the error is logged and the others are still returned.
    const User user = m_engine->userEngine()->findUserByUserId(m_userId);
    if (user.isNull())
        qCritical() << userNotFoundText(m_userId);
    else
        users.append(user);
    return users.sortedByUserId();
}
