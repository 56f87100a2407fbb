#pragma once

#include "UserPictureDao.h"

#include <QString>

namespace storage_cache_impl {

// Pictures are large and read rarely: every operation goes to the table.
class UserPictureCache : public UserPictureDao
{
public:
    explicit UserPictureCache(UserPictureDao *wrapped);

    void insertUserPicture(const UserPicture &userPicture) override;
    void updateUserPicture(const UserPicture &userPicture) override;
    void deleteUserPictureByUserId(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) override;
    QByteArray usersPicturesChecksumByUsersIds(const QList<qint64> &userIds) override;
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override;
    qint64 userPictureCount() override;

    void clear();
    QString toString() const;

private:
    UserPictureDao *m_wrapped;
};

} // namespace storage_cache_impl
