/*
 * Declares the engine for room memberships: changes are checked, stored and announced through
 * engineEvent, while queries read the relation table on each call, as no membership is cached
 * here.
 */
#pragma once

#include "UserToRoomRelationEngine.h"

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class UserToRoomRelationEngineImpl : public UserToRoomRelationEngine
{
    Q_OBJECT
public:
    UserToRoomRelationEngineImpl(Storage *storage, EngineImpl *engine);

    // Refused with a log entry if the pair already exists or the user or room is unknown; the
    // caller gets no result telling so.
    void createUserToRoomRelation(const UserToRoomRelation &relation) override;
    void updateUserToRoomRelation(const UserToRoomRelation &relation) override;
    // Emits one event per room left.
    void deleteAllUserToRoomRelationsByUserId(qint64 userId) override;
    void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) override;
    // Unlike the two bulk deletions, logs a critical message when there is nothing to delete.
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    QList<qint64> roomIdsByUserId(qint64 userId) override;
    QList<qint64> userIdsByRoomId(qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                               qint64 roomId) override;
    UserToRoomRelationList
    selectUserToRoomRelationsByRoomIds(const QList<qint64> &roomIds) override;
    UserToRoomRelationList selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationList selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    QList<qint64> moderatorUserIdsByRoomId(qint64 roomId) override;
    UserToRoomRelationMap selectAllUserToRoomRelations() override;
    quint64 membershipVersion() const override;

signals:
    // Emitted after the write it tells of, so a slot called directly already reads the new state.
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
