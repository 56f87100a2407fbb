#include "impl/UserPictureCache.h"

#include "UserPicture.h"
#include "prime/StringUtil.h"

namespace storage_cache_impl {

UserPictureCache::UserPictureCache(UserPictureDao *wrapped)
    : m_wrapped(wrapped)
{ }

void UserPictureCache::insertUserPicture(const UserPicture &userPicture)
{
    m_wrapped->insertUserPicture(userPicture);
}

void UserPictureCache::updateUserPicture(const UserPicture &userPicture)
{
    m_wrapped->updateUserPicture(userPicture);
}

void UserPictureCache::deleteUserPictureByUserId(qint64 userId)
{
    m_wrapped->deleteUserPictureByUserId(userId);
}

UserPicture UserPictureCache::findUserPictureByUserId(qint64 userId)
{
    return m_wrapped->findUserPictureByUserId(userId);
}

QByteArray UserPictureCache::usersPicturesChecksumByUsersIds(const QList<qint64> &userIds)
{
    return m_wrapped->usersPicturesChecksumByUsersIds(userIds);
}

qint64 UserPictureCache::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    return m_wrapped->userPictureLastModifiedUtcMillisByUserId(userId);
}

qint64 UserPictureCache::userPictureCount()
{
    return m_wrapped->userPictureCount();
}

void UserPictureCache::clear() { }

QString UserPictureCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::UserPictureCache::toString"))
        + QStringLiteral("[0]");
}

} // namespace storage_cache_impl
