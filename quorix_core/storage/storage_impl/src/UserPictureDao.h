#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class UserPicture;

// The USER_PICTURE table: at most one picture per user.
class UserPictureDao
{
public:
    virtual ~UserPictureDao() = default;

    virtual void insertUserPicture(const UserPicture &userPicture) = 0;
    virtual void updateUserPicture(const UserPicture &userPicture) = 0;
    virtual void deleteUserPictureByUserId(qint64 userId) = 0;
    virtual UserPicture findUserPictureByUserId(qint64 userId) = 0;
    // SHA-1 over (user id, last modified) of the listed users' pictures.
    virtual QByteArray usersPicturesChecksumByUsersIds(const QList<qint64> &userIds) = 0;
    // -1 when the user has no picture.
    virtual qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) = 0;
    virtual qint64 userPictureCount() = 0;
};
