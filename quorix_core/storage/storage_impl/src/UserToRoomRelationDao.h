#pragma once

#include "FlatSet.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QtGlobal>

class UserToRoomRelation;
class UserToRoomRelationList;

// Every membership under its own (user id, room id).
using UserToRoomRelationMap = QMap<QPair<qint64, qint64>, UserToRoomRelation>;

// The USER_TO_ROOM_RELATION table: one membership per user and room.
class UserToRoomRelationDao
{
public:
    virtual ~UserToRoomRelationDao() = default;

    virtual void insertUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    // Only the properties change; a membership never moves.
    virtual void updateUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    virtual void deleteAllUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    // Ascending room id.
    virtual UserToRoomRelationList selectUserToRoomRelationsByUserId(qint64 userId) = 0;
    // Ascending user id.
    virtual UserToRoomRelationList selectUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    // Ascending user id, then room id.
    virtual UserToRoomRelationList selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds)
        = 0;
    virtual UserToRoomRelationMap selectAllUserToRoomRelations() = 0;
    // A null relation when the user is not a member.
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
        = 0;
    // Everyone who shares a room with the user, always the user too.
    virtual FlatSet<qint64> userIdsByMutualRooms(qint64 userId) = 0;
    // Changes with every write of the table and with every rollback that may
    // have undone one, and no two tables ever share a value: whoever keeps
    // something derived from the memberships compares it on each use instead
    // of relying on announcements, which an import or a rollback never makes.
    virtual quint64 version() const = 0;
};
