#include "impl/UserCache.h"

#include "UserList.h"
#include "prime/StringUtil.h"

namespace storage_cache_impl {

UserCache::UserCache(UserDao *wrapped)
    : m_wrapped(wrapped)
{ }

UserCache::~UserCache() = default;

qint64 UserCache::nextUserId()
{
    return m_wrapped->nextUserId();
}

// Every write below is forwarded first and patches the map only once the
// call has returned, and only if the map is still there: the storage may
// have discarded the pass's writes, and the caches with them, meanwhile.

void UserCache::insertUser(const User &user)
{
    usersById();
    m_wrapped->insertUser(user);
    if (m_usersById) {
        m_usersById->insert(user.userId(), user);
    }
}

void UserCache::deleteUserByUserId(qint64 userId)
{
    usersById();
    m_wrapped->deleteUserByUserId(userId);
    if (m_usersById) {
        m_usersById->remove(userId);
    }
}

void UserCache::updateUser(const User &user)
{
    usersById();
    m_wrapped->updateUser(user);
    // An update of a user the table does not have changes no row.
    if (m_usersById && m_usersById->contains(user.userId())) {
        m_usersById->insert(user.userId(), user);
    }
}

User UserCache::findUserByUserId(qint64 userId)
{
    return usersById().value(userId);
}

User UserCache::findUserByUserName(const QString &userName)
{
    const QMap<qint64, User> &users = usersById();
    for (const User &user : users) {
        if (user.userName() == userName) {
            return user;
        }
    }
    return User();
}

UserList UserCache::selectAllUsers()
{
    const QMap<qint64, User> &users = usersById();
    UserList result;
    result.reserve(users.size());
    for (const User &user : users) {
        result.append(user);
    }
    return result;
}

void UserCache::clear()
{
    m_usersById.reset();
}

QString UserCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::UserCache::toString"))
        + QLatin1Char('[') + QString::number(m_usersById ? m_usersById->size() : 0)
        + QLatin1Char(']');
}

const QMap<qint64, User> &UserCache::usersById()
{
    if (!m_usersById) {
        // Built aside and installed only once the table was read, so that a
        // failed read leaves no empty map that would answer for the table.
        const UserList users = m_wrapped->selectAllUsers();
        auto loaded = std::make_unique<QMap<qint64, User>>();
        for (const User &user : users) {
            loaded->insert(user.userId(), user);
        }
        m_usersById = std::move(loaded);
    }
    return *m_usersById;
}

} // namespace storage_cache_impl
