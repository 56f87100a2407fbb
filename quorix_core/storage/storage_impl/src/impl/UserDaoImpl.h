#pragma once

#include "UserDao.h"

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

class UserDaoImpl : public UserDao
{
public:
    explicit UserDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextUserId() override;
    void insertUser(const User &user) override;
    void deleteUserByUserId(qint64 userId) override;
    void updateUser(const User &user) override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    UserList selectAllUsers() override;

private:
    static User fromRow(const QSqlQuery &query);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
