/*
 * Lets callers obtain ids for user accounts and add, change, remove and look them up, by id or by
 * name, without seeing how rows are stored.
 */
#pragma once

#include <QString>
#include <QtGlobal>

class User;
class UserList;

// The USER table: user accounts.
class UserDao
{
public:
    virtual ~UserDao() = default;

    virtual qint64 nextUserId() = 0;
    virtual void insertUser(const User &user) = 0;
    virtual void deleteUserByUserId(qint64 userId) = 0;
    virtual void updateUser(const User &user) = 0;
    virtual User findUserByUserId(qint64 userId) = 0;
    virtual User findUserByUserName(const QString &userName) = 0;
    virtual UserList selectAllUsers() = 0;
};
