#include "UserList.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

User withPasswordHash(const User &user, const QString &passwordHash)
{
    return User(user.userId(), user.userName(), passwordHash, user.status(), user.isAdmin(),
                user.properties(), user.createdUtcMillis(), user.lastModifiedUtcMillis());
}

// Where the phrase first occurs in the user's display name, or -1. Follows
// User::displayName step by step but builds no new string per user: the
// search runs over the whole user population.
qsizetype indexInDisplayName(const User &user, const QString &phrase, QString *buffer)
{
    const UserProperties &properties = user.properties();
    const QStringView nickname = QStringView(properties.nickname()).trimmed();
    if (!nickname.isEmpty()) {
        return nickname.indexOf(phrase, 0, Qt::CaseInsensitive);
    }
    buffer->clear();
    buffer->append(properties.firstName());
    buffer->append(QLatin1Char(' '));
    buffer->append(properties.lastName());
    const QStringView fullName = QStringView(*buffer).trimmed();
    if (!fullName.isEmpty()) {
        return fullName.indexOf(phrase, 0, Qt::CaseInsensitive);
    }
    return user.userName().indexOf(phrase, 0, Qt::CaseInsensitive);
}

} // namespace

void UserList::clearPasswordHashes()
{
    for (User &user : *this) {
        user = user.isNull() ? User() : withPasswordHash(user, QString());
    }
}

void UserList::hidePersonalDetails(const QList<qint64> &visibleUserIds)
{
    for (User &user : *this) {
        if (visibleUserIds.contains(user.userId())) {
            continue;
        }
        if (user.isNull()) {
            user = User();
            continue;
        }
        UserProperties properties = user.properties();
        properties.setTitle(QString());
        properties.setFirstName(QString());
        properties.setMiddleName(QString());
        properties.setLastName(QString());
        properties.setNickname(QString());
        properties.setDateOfBirth(QDate());
        properties.setJobTitle(QString());
        properties.setJobDepartment(QString());
        properties.setJobDescription(QString());
        properties.setPhoneNumbers(QStringList());
        properties.setEmailAddress(QString());
        properties.setSocialProfileUrls(QStringList());
        properties.setPostalAddresses(QStringList());
        user = User(user.userId(), user.userName(), user.passwordHash(), user.status(),
                    user.isAdmin(), properties, user.createdUtcMillis(),
                    user.lastModifiedUtcMillis());
    }
}

UserList UserList::searchUsers(const QString &phrase, int maxCount) const
{
    UserList result;
    const QString trimmed = phrase.trimmed();
    if (trimmed.isEmpty() || maxCount <= 0) {
        return result;
    }
    struct Match
    {
        qint32 position;
        qsizetype index;
    };
    std::vector<Match> matches;
    QString buffer;
    for (qsizetype i = 0; i < size(); ++i) {
        const User &user = at(i);
        qsizetype position = user.userName().indexOf(trimmed, 0, Qt::CaseInsensitive);
        if (position < 0) {
            position = indexInDisplayName(user, trimmed, &buffer);
        }
        if (position >= 0) {
            matches.push_back({qint32(position), i});
        }
    }
    // Ascending position; among equal positions the later entry first.
    const auto earlier = [](const Match &a, const Match &b) {
        return a.position != b.position ? a.position < b.position : a.index > b.index;
    };
    const size_t count = std::min<size_t>(matches.size(), size_t(maxCount));
    std::partial_sort(matches.begin(), matches.begin() + count, matches.end(), earlier);
    result.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
        result.append(at(matches[i].index));
    }
    return result;
}

User UserList::findUserByEmailAddress(const QString &emailAddress) const
{
    // Users without an address must not be found by an empty one.
    if (emailAddress.isEmpty()) {
        return User();
    }
    const QString wanted = emailAddress.toLower();
    for (const User &user : *this) {
        if (user.properties().firstEmailAddress().toLower() == wanted) {
            return user;
        }
    }
    return User();
}

User UserList::findUserByUserName(const QString &userName) const
{
    for (const User &user : *this) {
        if (user.userName() == userName) {
            return user;
        }
    }
    return User();
}

UserList UserList::sortedByUserId() const
{
    QMap<qint64, User> byId;
    for (const User &user : *this) {
        byId.insert(user.userId(), user);
    }
    return UserList(byId.values());
}

QList<qint64> UserList::userIds() const
{
    QList<qint64> ids;
    ids.reserve(size());
    for (const User &user : *this) {
        ids.append(user.userId());
    }
    return ids;
}

UserList UserList::usersByAdminRole(bool isAdmin) const
{
    UserList result;
    for (const User &user : *this) {
        if (user.isAdmin() == isAdmin) {
            result.append(user);
        }
    }
    return result;
}

UserList UserList::usersByUserIds(const QList<qint64> &userIds) const
{
    // One look-up per user instead of a scan of the ids per user.
    QSet<qint64> wanted;
    wanted.reserve(userIds.size());
    for (qint64 userId : userIds) {
        wanted.insert(userId);
    }
    UserList result;
    for (const User &user : *this) {
        if (wanted.contains(user.userId())) {
            result.append(user);
        }
    }
    return result;
}

QString UserList::toString() const
{
    QString text = QStringLiteral("UserList[");
    for (qsizetype i = 0; i < size(); ++i) {
        if (i > 0) {
            text += QLatin1String(", ");
        }
        text += at(i).toString();
    }
    text += QLatin1Char(']');
    return text;
}
