#pragma once

#include "UserPictureEngine.h"

#include <QHash>

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class UserPictureEngineImpl : public UserPictureEngine
{
    Q_OBJECT
public:
    UserPictureEngineImpl(Storage *storage, EngineImpl *engine);

    void setUserPicture(const UserPicture &picture) override;
    void setUserPictureImageData(qint64 userId, const QByteArray &imageData,
                                 const UserPictureProperties &properties) override;
    void deleteUserPicture(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) override;
    QByteArray userThumbnail(qint64 userId) override;
    QByteArray usersPicturesChecksumByUsersIds(const QList<qint64> &userIds) override;
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override;
    qint64 userPictureCount() override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    EngineImpl *m_engine;
    // Empty bytes: the user has no usable picture, so the next request
    // neither looks it up nor decodes it again.
    QHash<qint64, QByteArray> m_thumbnailCache;
};

} // namespace engine_impl
