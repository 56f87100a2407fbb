#pragma once

#include "UserPicture.h"
#include "UserPictureProperties.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// User pictures, stored as the client sent them, and the small JPEG
// thumbnails made from them on demand.
class UserPictureEngine : public QObject
{
    Q_OBJECT
public:
    explicit UserPictureEngine(QObject *parent = nullptr);
    ~UserPictureEngine() override;

    // Stored exactly as given, times included.
    virtual void setUserPicture(const UserPicture &picture) = 0;
    // Keeps the creation time of a picture the user already has.
    virtual void setUserPictureImageData(qint64 userId, const QByteArray &imageData,
                                         const UserPictureProperties &properties)
        = 0;
    // Announced whether or not there was a picture.
    virtual void deleteUserPicture(qint64 userId) = 0;
    virtual UserPicture findUserPictureByUserId(qint64 userId) = 0;
    // JPEG bytes of 64 by 64 pixels; empty when the user has no usable picture.
    virtual QByteArray userThumbnail(qint64 userId) = 0;
    virtual QByteArray usersPicturesChecksumByUsersIds(const QList<qint64> &userIds) = 0;
    virtual qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) = 0;
    virtual qint64 userPictureCount() = 0;
};
