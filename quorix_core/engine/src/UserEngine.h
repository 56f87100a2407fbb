#pragma once

#include "User.h"
#include "UserList.h"

#include <QList>
#include <QObject>
#include <QString>

// User accounts: creation, updates, the two-step deletion (a status of
// DeletionInProgress, then the cascade a second later) and the user queries.
class UserEngine : public QObject
{
    Q_OBJECT
public:
    explicit UserEngine(QObject *parent = nullptr);
    ~UserEngine() override;

    // Each call uses up one id.
    virtual qint64 nextUserId() = 0;
    // Refuses a null user and a taken id or name before writing.
    virtual void createUser(const User &user) = 0;
    // Announced even when nothing changed; a status of DeletionInProgress
    // deletes the user about a second later if it still holds then.
    virtual void updateUser(const User &user) = 0;
    // Everything that belonged only to the user goes with it.
    virtual void deleteUser(qint64 userId) = 0;
    virtual UserList selectAllUsers() = 0;
    virtual User findUserByUserId(qint64 userId) = 0;
    virtual User findUserByUserName(const QString &userName) = 0;
    // Compares the first address of each user, regardless of case.
    virtual User findUserByEmailAddress(const QString &emailAddress) = 0;
    // Ids that name no user yield nothing.
    virtual UserList selectUsersByUserIds(const QList<qint64> &userIds) = 0;
    virtual UserList selectUsersByRoomId(qint64 roomId) = 0;
    // Ascending, each id once.
    virtual QList<qint64> userIdsByRoomId(qint64 roomId) = 0;
};
