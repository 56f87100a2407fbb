#pragma once

#include "UserEngine.h"

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class UserEngineImpl : public UserEngine
{
    Q_OBJECT
public:
    // Schedules the deletion of users that a stopped process left in
    // DeletionInProgress; the constructor itself reads nothing.
    UserEngineImpl(Storage *storage, EngineImpl *engine);

    qint64 nextUserId() override;
    void createUser(const User &user) override;
    void updateUser(const User &user) override;
    void deleteUser(qint64 userId) override;
    UserList selectAllUsers() override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    User findUserByEmailAddress(const QString &emailAddress) override;
    UserList selectUsersByUserIds(const QList<qint64> &userIds) override;
    UserList selectUsersByRoomId(qint64 roomId) override;
    QList<qint64> userIdsByRoomId(qint64 roomId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    void scheduleDeletion(qint64 userId);
    void deleteUserIfDeletionStillInProgress(qint64 userId);
    void deleteUsersLeftInDeletion();
    // Replies that others wrote under the user's top-level messages: they
    // would outlive their parents otherwise.
    QList<qint64> repliesOfOthersUnderTopLevelTextMessagesOf(qint64 userId);
    void deleteUserSessionSnapshotsOf(qint64 userId);

    Storage *m_storage;
    EngineImpl *m_engine;
    // Users whose deletion timer runs in this process, once per timer: the
    // start-up sweep leaves them to their own timers.
    QList<qint64> m_scheduledUserIds;
};

} // namespace engine_impl
