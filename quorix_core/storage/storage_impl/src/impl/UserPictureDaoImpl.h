/*
 * Declares the access object for stored user pictures, addressed by user id: writes, lookups, a
 * checksum over several users' pictures and a count. It works through a DaoImplNeeds it only
 * points to, which must outlive it.
 */
#pragma once

#include "UserPictureDao.h"

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

class UserPictureDaoImpl : public UserPictureDao
{
public:
    explicit UserPictureDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertUserPicture(const UserPicture &userPicture) override;
    void updateUserPicture(const UserPicture &userPicture) override;
    void deleteUserPictureByUserId(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) override;
    QByteArray usersPicturesChecksumByUsersIds(const QList<qint64> &userIds) override;
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override;
    qint64 userPictureCount() override;

private:
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
