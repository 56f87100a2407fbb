#include "impl/UserPictureDaoImpl.h"

#include "UserPicture.h"
#include "impl/DaoImplNeeds.h"
#include "impl/QueryExec.h"
#include "impl/SqlErrorText.h"
#include "serialization/ByteArrayReader.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QVariant>

namespace storage_impl {

UserPictureDaoImpl::UserPictureDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, "
        "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER "
        "NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))"));
}

void UserPictureDaoImpl::insertUserPicture(const UserPicture &userPicture)
{
    execWrite(m_daoImplNeeds->preparedQuery(
                  "INSERT INTO USER_PICTURE (USER_ID, IMAGE_DATA, PROPERTIES, CREATED_UTC_MILLIS, "
                  "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?)"),
              {userPicture.userId(), userPicture.imageData(),
               userPicture.properties().toByteArray(), userPicture.createdUtcMillis(),
               userPicture.lastModifiedUtcMillis()},
              "storage_impl::UserPictureDaoImpl::insertUserPicture");
}

void UserPictureDaoImpl::updateUserPicture(const UserPicture &userPicture)
{
    execWrite(m_daoImplNeeds->preparedQuery(
                  "UPDATE USER_PICTURE SET IMAGE_DATA = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, "
                  "LAST_MODIFIED_UTC_MILLIS = ? WHERE USER_ID = ?"),
              {userPicture.imageData(), userPicture.properties().toByteArray(),
               userPicture.createdUtcMillis(), userPicture.lastModifiedUtcMillis(),
               userPicture.userId()},
              "storage_impl::UserPictureDaoImpl::updateUserPicture");
}

void UserPictureDaoImpl::deleteUserPictureByUserId(qint64 userId)
{
    execWrite(m_daoImplNeeds->preparedQuery("DELETE FROM USER_PICTURE WHERE USER_ID = ?"), {userId},
              "storage_impl::UserPictureDaoImpl::deleteUserPictureByUserId");
}

UserPicture UserPictureDaoImpl::findUserPictureByUserId(qint64 userId)
{
    static const char *const where = "storage_impl::UserPictureDaoImpl::findUserPictureByUserId";
    QSqlQuery *query
        = m_daoImplNeeds->preparedQuery("SELECT * FROM USER_PICTURE WHERE USER_ID = ?");
    bindValues(query, {userId});
    query->exec();
    throwIfQueryFailed(*query, where);
    UserPicture userPicture;
    if (query->next()) {
        // The PROPERTIES column holds the empty form of a value without fields.
        userPicture = UserPicture(query->value(0).toLongLong(), query->value(1).toByteArray(),
                                  UserPictureProperties(), query->value(3).toLongLong(),
                                  query->value(4).toLongLong());
    }
    finishRead(*query, where);
    return userPicture;
}

QByteArray UserPictureDaoImpl::usersPicturesChecksumByUsersIds(const QList<qint64> &userIds)
{
    static const char *const where
        = "storage_impl::UserPictureDaoImpl::usersPicturesChecksumByUsersIds";
    // Only numbers formatted here reach the statement text.
    const QString statement = QStringLiteral("SELECT USER_ID, LAST_MODIFIED_UTC_MILLIS FROM "
                                             "USER_PICTURE WHERE USER_ID IN (")
        + joinNumbers(userIds, 10) + QStringLiteral(") ORDER BY USER_ID ASC");
    QSqlQuery query(*m_daoImplNeeds->m_database);
    query.setForwardOnly(true);
    query.exec(statement);
    throwIfQueryFailed(query, where);
    QByteArray records;
    while (query.next()) {
        appendRawBytes(records, query.value(0).toLongLong());
        appendRawBytes(records, query.value(1).toLongLong());
    }
    finishRead(query, where);
    return QCryptographicHash::hash(records, QCryptographicHash::Sha1);
}

qint64 UserPictureDaoImpl::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    static const char *const where
        = "storage_impl::UserPictureDaoImpl::userPictureLastModifiedUtcMillisByUserId";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(
        "SELECT LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE WHERE USER_ID = ?");
    bindValues(query, {userId});
    query->exec();
    throwIfQueryFailed(*query, where);
    qint64 lastModifiedUtcMillis = -1;
    if (query->next())
        lastModifiedUtcMillis = query->value(0).toLongLong();
    finishRead(*query, where);
    return lastModifiedUtcMillis;
}

qint64 UserPictureDaoImpl::userPictureCount()
{
    static const char *const where = "storage_impl::UserPictureDaoImpl::userPictureCount";
    QSqlQuery *query = m_daoImplNeeds->preparedQuery("SELECT COUNT (*) FROM USER_PICTURE");
    query->exec();
    throwIfQueryFailed(*query, where);
    qint64 count = 0;
    if (query->next())
        count = query->value(0).toLongLong();
    finishRead(*query, where);
    return count;
}

} // namespace storage_impl
