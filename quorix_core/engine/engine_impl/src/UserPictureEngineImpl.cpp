/*
 * Stores user pictures and serves thumbnails made from them on first request. Thumbnails are kept
 * in a cache by user id; each write through this class drops the user's entry first, and discarded
 * writes clear the whole cache, so that a thumbnail does not outlive the picture it was made from.
 */
#include "UserPictureEngineImpl.h"

#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "Storage.h"
#include "User.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureDao.h"
#include "UserPictureDeletedEngineEvent.h"
#include "UserThumbnail.h"

#include <QDateTime>
#include <QDebug>

namespace engine_impl {

UserPictureEngineImpl::UserPictureEngineImpl(Storage *storage, EngineImpl *engine)
    : UserPictureEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
    // A rolled-back picture change may have dropped or made entries that
    // the stored pictures no longer back.
    connect(engine, &Engine::writesDiscarded, this, [this] { m_thumbnailCache.clear(); });
}

void UserPictureEngineImpl::setUserPicture(const UserPicture &picture)
{
    // Dropped before any check, so that even a refused call leaves no old thumbnail behind; the
    // next request builds it again.
    m_thumbnailCache.remove(picture.userId());
    if (m_storage->userDao()->findUserByUserId(picture.userId()).isNull()) {
        QMessageLogger().critical() << userNotFoundText(picture.userId());
        return;
    }
    UserPictureDao *dao = m_storage->userPictureDao();
    // One row per user: the first picture is inserted, a later one overwrites it.
    if (dao->findUserPictureByUserId(picture.userId()).isNull())
        dao->insertUserPicture(picture);
    else
        dao->updateUserPicture(picture);
    emit engineEvent(UserPictureChangedEngineEvent(picture.userId()));
}

void UserPictureEngineImpl::setUserPictureImageData(qint64 userId, const QByteArray &imageData,
                                                    const UserPictureProperties &properties)
{
    m_thumbnailCache.remove(userId);
    if (m_storage->userDao()->findUserByUserId(userId).isNull()) {
        QMessageLogger().critical() << userNotFoundText(userId);
        return;
    }
    const UserPicture existing = m_storage->userPictureDao()->findUserPictureByUserId(userId);
    const qint64 nowUtcMillis = QDateTime::currentMSecsSinceEpoch();
    // A replacement keeps the first creation time: a picture created at 1000 and replaced at 5000
    // is stored with created 1000 and modified 5000.
    const qint64 createdUtcMillis = existing.isNull() ? nowUtcMillis : existing.createdUtcMillis();
    setUserPicture(UserPicture(userId, imageData, properties, createdUtcMillis, nowUtcMillis));
}

void UserPictureEngineImpl::deleteUserPicture(qint64 userId)
{
    m_thumbnailCache.remove(userId);
    m_storage->userPictureDao()->deleteUserPictureByUserId(userId);
    // Announced even if the user had no picture, since nothing is looked up first.
    emit engineEvent(UserPictureDeletedEngineEvent(userId));
}

UserPicture UserPictureEngineImpl::findUserPictureByUserId(qint64 userId)
{
    return m_storage->userPictureDao()->findUserPictureByUserId(userId);
}

QByteArray UserPictureEngineImpl::userThumbnail(qint64 userId)
{
    // Looked up by iterator because an empty value is a valid entry and must not be taken for a
    // missing one.
    const auto cached = m_thumbnailCache.constFind(userId);
    if (cached != m_thumbnailCache.constEnd())
        return cached.value();
    // An unknown user gets empty bytes without a cache entry, so ids that belong to nobody do not
    // fill the cache.
    if (m_engine->userEngine()->findUserByUserId(userId).isNull())
        return {};
    const UserPicture picture = findUserPictureByUserId(userId);
    const QByteArray thumbnail
        = picture.isNull() ? QByteArray() : makeUserThumbnail(picture.imageData());
    m_thumbnailCache.insert(userId, thumbnail);
    return thumbnail;
}

QByteArray UserPictureEngineImpl::usersPicturesChecksumByUsersIds(const QList<qint64> &userIds)
{
    return m_storage->userPictureDao()->usersPicturesChecksumByUsersIds(userIds);
}

qint64 UserPictureEngineImpl::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    return m_storage->userPictureDao()->userPictureLastModifiedUtcMillisByUserId(userId);
}

qint64 UserPictureEngineImpl::userPictureCount()
{
    return m_storage->userPictureDao()->userPictureCount();
}

} // namespace engine_impl
