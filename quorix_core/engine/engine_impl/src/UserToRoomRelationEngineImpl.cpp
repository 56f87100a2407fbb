/*
 * Manages which users belong to which rooms, one relation per pair of user and room. Changes are
 * checked against the stored rows, written through the DAO and then announced with engineEvent; a
 * refused change is logged and neither written nor announced. A deletion event also names the
 * users to notify, and that list has to be read before the rows go, because it is derived from
 * them. The queries pass straight to the DAO or pick ids from its result.
 */
#include "UserToRoomRelationEngineImpl.h"

#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "Storage.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"

#include <QDebug>

namespace engine_impl {

UserToRoomRelationEngineImpl::UserToRoomRelationEngineImpl(Storage *storage, EngineImpl *engine)
    : UserToRoomRelationEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

void UserToRoomRelationEngineImpl::createUserToRoomRelation(const UserToRoomRelation &relation)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    // The pair of user and room is the key: user 7 may be in rooms 1 and 2, but a second relation
    // for room 1 is refused and leaves the first unchanged.
    if (!dao->findUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId())
             .isNull()) {
        QMessageLogger().critical() << "UserToRoomRelation already exists";
        return;
    }
    // The table's foreign keys would refuse the row anyway, but as an
    // exception that undoes the whole dispatch; a caller's mistake is only a
    // refusal.
    if (m_storage->userDao()->findUserByUserId(relation.userId()).isNull()) {
        QMessageLogger().critical() << userNotFoundText(relation.userId());
        return;
    }
    if (m_storage->roomDao()->findRoomByRoomId(relation.roomId()).isNull()) {
        QMessageLogger().critical() << roomNotFoundText(relation.roomId());
        return;
    }
    dao->insertUserToRoomRelation(relation);
    emit engineEvent(UserToRoomRelationCreatedEngineEvent(relation.userId(), relation.roomId()));
}

void UserToRoomRelationEngineImpl::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    // An update never creates a relation; a missing one is refused, so callers have to create it
    // first.
    if (dao->findUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId())
            .isNull()) {
        QMessageLogger().critical()
            << userToRoomRelationNotFoundText(relation.userId(), relation.roomId());
        return;
    }
    dao->updateUserToRoomRelation(relation);
    emit engineEvent(UserToRoomRelationUpdatedEngineEvent(relation.userId(), relation.roomId()));
}

// Removes the user from all rooms, with one event per room. A user without relations causes
// neither a write nor an event.
void UserToRoomRelationEngineImpl::deleteAllUserToRoomRelationsByUserId(qint64 userId)
{
    // Taken before the first deletion: afterwards the shared rooms that name
    // these users are gone.
    const QList<qint64> usersToNotify
        = m_engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId).values();
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    const UserToRoomRelationList relations = dao->selectUserToRoomRelationsByUserId(userId);
    // Each event carries the same full list: if user 7 shares room 1 with user 8 and room 2 with
    // user 9, both events name 8 and 9, although each concerns a single room.
    for (const UserToRoomRelation &relation : relations) {
        dao->deleteUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId());
        emit engineEvent(UserToRoomRelationDeletedEngineEvent(relation.userId(), relation.roomId(),
                                                              usersToNotify));
    }
}

// Empties a room, with one event per member. Unlike the deletions by user, it notifies the members
// of this room only, not those of other rooms they share.
void UserToRoomRelationEngineImpl::deleteAllUserToRoomRelationsByRoomId(qint64 roomId)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    const UserToRoomRelationList relations = dao->selectUserToRoomRelationsByRoomId(roomId);
    // Taken from the list read before the loop, so members already removed are still named: with
    // users 7 and 8 in the room, both events name both.
    const QList<qint64> usersToNotify = relations.userIds();
    for (const UserToRoomRelation &relation : relations) {
        dao->deleteUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId());
        emit engineEvent(UserToRoomRelationDeletedEngineEvent(relation.userId(), relation.roomId(),
                                                              usersToNotify));
    }
}

void UserToRoomRelationEngineImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                             qint64 roomId)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    if (dao->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull()) {
        QMessageLogger().critical() << userToRoomRelationNotFoundText(userId, roomId);
        return;
    }
    // Has to come before the deletion: a user who shares only this room with the one leaving would
    // otherwise be missing from the list and not hear of it.
    const QList<qint64> usersToNotify
        = m_engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId).values();
    // Only the relation goes; the room stays, even if this was its last member.
    dao->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    emit engineEvent(UserToRoomRelationDeletedEngineEvent(userId, roomId, usersToNotify));
}

QList<qint64> UserToRoomRelationEngineImpl::roomIdsByUserId(qint64 userId)
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).roomIds();
}

QList<qint64> UserToRoomRelationEngineImpl::userIdsByRoomId(qint64 roomId)
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
}

// Goes by the relations stored at the moment of the call, which is why the deletions above ask
// before they write.
FlatSet<qint64> UserToRoomRelationEngineImpl::userIdsByMutualRooms(qint64 userId)
{
    return m_storage->userToRoomRelationDao()->userIdsByMutualRooms(userId);
}

UserToRoomRelation
UserToRoomRelationEngineImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_storage->userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                       roomId);
}

UserToRoomRelationList
UserToRoomRelationEngineImpl::selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds)
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomIds(roomIds);
}

UserToRoomRelationList
UserToRoomRelationEngineImpl::selectUserToRoomRelationsByUserId(qint64 userId)
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId);
}

UserToRoomRelationList
UserToRoomRelationEngineImpl::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId);
}

// Reads all relations of the room and keeps the users whose properties mark them as moderator; a
// room without moderators, or without members, gives an empty list.
QList<qint64> UserToRoomRelationEngineImpl::moderatorUserIdsByRoomId(qint64 roomId)
{
    QList<qint64> moderatorUserIds;
    const UserToRoomRelationList relations
        = m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId);
    for (const UserToRoomRelation &relation : relations) {
        if (relation.properties().isModerator()) {
            moderatorUserIds.append(relation.userId());
        }
    }
    // The ids come back in the order FlatSet gives them, not in that of the relations.
    return FlatSet<qint64>(moderatorUserIds).values();
}

UserToRoomRelationMap UserToRoomRelationEngineImpl::selectAllUserToRoomRelations()
{
    return m_storage->userToRoomRelationDao()->selectAllUserToRoomRelations();
}

quint64 UserToRoomRelationEngineImpl::membershipVersion() const
{
    // The table counts its own writes: a room created with its members
    // writes it without passing through here, and a rollback takes writes
    // back without any announcement.
    return m_storage->userToRoomRelationDao()->version();
}

} // namespace engine_impl
