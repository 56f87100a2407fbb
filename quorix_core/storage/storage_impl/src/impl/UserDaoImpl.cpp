#include "impl/UserDaoImpl.h"

#include "User.h"
#include "UserList.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

UserDaoImpl::UserDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT "
        "NULL, PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT "
        "NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
        "INTEGER NOT NULL)"));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("USER"),
                                             QList<QString> {QStringLiteral("USER_NAME")});
}

qint64 UserDaoImpl::nextUserId()
{
    return m_daoImplNeeds->nextEntityId(EntityType::User);
}

void UserDaoImpl::insertUser(const User &user)
{
    execWrite(
        m_daoImplNeeds->preparedQuery("INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, "
                                      "ACCOUNT_STATUS, IS_ADMIN, PROPERTIES, CREATED_UTC_MILLIS, "
                                      "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {user.userId(), user.userName(), user.passwordHash(), int(user.status().value()),
         user.isAdmin(), user.properties().toByteArray(), user.createdUtcMillis(),
         user.lastModifiedUtcMillis()},
        "storage_impl::UserDaoImpl::insertUser");
}

void UserDaoImpl::deleteUserByUserId(qint64 userId)
{
    execWrite(m_daoImplNeeds->preparedQuery("DELETE FROM USER WHERE USER_ID = ?"), {userId},
              "storage_impl::UserDaoImpl::deleteUserByUserId");
}

void UserDaoImpl::updateUser(const User &user)
{
    execWrite(m_daoImplNeeds->preparedQuery(
                  "UPDATE USER SET USER_NAME = ?, PASSWORD_HASH = ?, ACCOUNT_STATUS = ?, IS_ADMIN "
                  "= ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE "
                  "USER_ID = ?"),
              {user.userName(), user.passwordHash(), int(user.status().value()), user.isAdmin(),
               user.properties().toByteArray(), user.createdUtcMillis(),
               user.lastModifiedUtcMillis(), user.userId()},
              "storage_impl::UserDaoImpl::updateUser");
}

User UserDaoImpl::findUserByUserId(qint64 userId)
{
    User user;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM USER WHERE USER_ID = ?"), {userId},
             "storage_impl::UserDaoImpl::findUserByUserId", [&](const QSqlQuery &row) {
                 user = fromRow(row);
                 return false;
             });
    return user;
}

User UserDaoImpl::findUserByUserName(const QString &userName)
{
    User user;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM USER WHERE USER_NAME = ?"), {userName},
             "storage_impl::UserDaoImpl::findUserByUserName", [&](const QSqlQuery &row) {
                 user = fromRow(row);
                 return false;
             });
    return user;
}

UserList UserDaoImpl::selectAllUsers()
{
    UserList users;
    execRead(m_daoImplNeeds->preparedQuery("SELECT * FROM USER"), {},
             "storage_impl::UserDaoImpl::selectAllUsers", [&](const QSqlQuery &row) {
                 users.append(fromRow(row));
                 return true;
             });
    return users;
}

User UserDaoImpl::fromRow(const QSqlQuery &query)
{
    return User(query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                UserStatus::fromInt(query.value(3).toInt()), query.value(4).toBool(),
                UserProperties::fromByteArray(query.value(5).toByteArray()),
                query.value(6).toLongLong(), query.value(7).toLongLong());
}

} // namespace storage_impl
