#pragma once

#include "FlatSet.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"

#include <QList>
#include <QObject>

// Room memberships: one event per membership created, updated or deleted,
// and the membership queries everyone else asks.
class UserToRoomRelationEngine : public QObject
{
    Q_OBJECT
public:
    explicit UserToRoomRelationEngine(QObject *parent = nullptr);
    ~UserToRoomRelationEngine() override;

    virtual void createUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    // Replaces the properties; the event follows even when they are the same.
    virtual void updateUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    virtual void deleteAllUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    // Ascending, each id once.
    virtual QList<qint64> roomIdsByUserId(qint64 userId) = 0;
    virtual QList<qint64> userIdsByRoomId(qint64 roomId) = 0;
    // Everyone who shares a room with the user, the user always among them.
    virtual FlatSet<qint64> userIdsByMutualRooms(qint64 userId) = 0;
    // A null relation when the user is not a member.
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
        = 0;
    virtual UserToRoomRelationList selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds)
        = 0;
    virtual UserToRoomRelationList selectUserToRoomRelationsByUserId(qint64 userId) = 0;
    // Ascending user id.
    virtual UserToRoomRelationList selectUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    // Ascending, each id once.
    virtual QList<qint64> moderatorUserIdsByRoomId(qint64 roomId) = 0;
    virtual UserToRoomRelationMap selectAllUserToRoomRelations() = 0;
    // Changes whenever the memberships may have changed, whichever way they
    // were written and whether or not anything was announced; no two engines
    // share a value. Lists derived from memberships are kept under it.
    virtual quint64 membershipVersion() const = 0;
};
