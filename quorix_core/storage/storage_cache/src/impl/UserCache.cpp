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
    users();
    m_wrapped->insertUser(user);
    if (m_users) {
        m_users->put(user);
    }
}

void UserCache::deleteUserByUserId(qint64 userId)
{
    users();
    m_wrapped->deleteUserByUserId(userId);
    if (m_users) {
        m_users->remove(userId);
    }
}

void UserCache::updateUser(const User &user)
{
    users();
    m_wrapped->updateUser(user);
    // An update of a user the table does not have changes no row.
    if (m_users && m_users->byId.contains(user.userId())) {
        m_users->put(user);
    }
}

User UserCache::findUserByUserId(qint64 userId)
{
    return users().byId.value(userId);
}

User UserCache::findUserByUserName(const QString &userName)
{
    // Names compare exactly (same length, same characters); of several
    // users with one name the lowest id wins.
    const Users &held = users();
    const auto found = held.idsByName.constFind(userName);
    if (found == held.idsByName.cend() || found->isEmpty()) {
        return User();
    }
    return held.byId.value(found->at(0));
}

UserList UserCache::selectAllUsers()
{
    const QMap<qint64, User> &byId = users().byId;
    UserList result;
    result.reserve(byId.size());
    for (const User &user : byId) {
        result.append(user);
    }
    return result;
}

void UserCache::clear()
{
    m_users.reset();
}

QString UserCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(
               QStringLiteral("storage_cache_impl::UserCache::toString"))
        + QLatin1Char('[') + QString::number(m_users ? m_users->byId.size() : 0) + QLatin1Char(']');
}

UserCache::Users &UserCache::users()
{
    if (!m_users) {
        // Built aside and installed only once the table was read, so that a
        // failed read leaves no empty map that would answer for the table.
        const UserList rows = m_wrapped->selectAllUsers();
        auto loaded = std::make_unique<Users>();
        for (const User &user : rows) {
            loaded->put(user);
        }
        m_users = std::move(loaded);
    }
    return *m_users;
}

void UserCache::Users::put(const User &user)
{
    remove(user.userId());
    byId.insert(user.userId(), user);
    idsByName[user.userName()].insert(user.userId());
}

void UserCache::Users::remove(qint64 userId)
{
    const auto held = byId.constFind(userId);
    if (held == byId.cend()) {
        return;
    }
    const auto ids = idsByName.find(held->userName());
    if (ids != idsByName.end()) {
        ids->remove(userId);
        if (ids->isEmpty()) {
            idsByName.erase(ids);
        }
    }
    byId.erase(held);
}

} // namespace storage_cache_impl
