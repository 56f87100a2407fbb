#pragma once

#include "FlatSet.h"
#include "User.h"
#include "UserDao.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <memory>

namespace storage_cache_impl {

// The whole USER table in memory after its first use.
class UserCache : public UserDao
{
public:
    explicit UserCache(UserDao *wrapped);
    ~UserCache() override;

    qint64 nextUserId() override;
    void insertUser(const User &user) override;
    void deleteUserByUserId(qint64 userId) override;
    void updateUser(const User &user) override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    UserList selectAllUsers() override;

    void clear();
    QString toString() const;

private:
    // Exactly the rows of the table, and for each user name the ids that
    // carry it, so that a search by name costs no walk over every user.
    struct Users
    {
        QMap<qint64, User> byId;
        QHash<QString, FlatSet<qint64>> idsByName;

        void put(const User &user);
        void remove(qint64 userId);
    };

    Users &users();

    UserDao *m_wrapped;
    // Null until first used.
    std::unique_ptr<Users> m_users;
};

} // namespace storage_cache_impl
