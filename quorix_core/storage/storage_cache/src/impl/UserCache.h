#pragma once

#include "User.h"
#include "UserDao.h"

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
    const QMap<qint64, User> &usersById();

    UserDao *m_wrapped;
    // Null until first used; then exactly the rows of the table.
    std::unique_ptr<QMap<qint64, User>> m_usersById;
};

} // namespace storage_cache_impl
