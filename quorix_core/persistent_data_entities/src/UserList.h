#pragma once

#include <QList>
#include <QString>

#include "User.h"

// An ordered list of users; entries may repeat and may be null users.
class UserList : public QList<User>
{
public:
    using QList<User>::QList;
    UserList(const QList<User> &other)
        : QList<User>(other)
    { }

    // Before a list leaves the server.
    void clearPasswordHashes();
    // Empties the personal details of every user whose id is not among
    // visibleUserIds; rights and flags stay.
    void hidePersonalDetails(const QList<qint64> &visibleUserIds);

    // Users whose user name, else display name, holds the phrase (any case),
    // by ascending match position; of equal positions the later entry comes
    // first. At most maxCount users; none for a maxCount of 0 or less.
    UserList searchUsers(const QString &phrase, int maxCount) const;
    // By the first address only, any case; an empty address finds nobody.
    User findUserByEmailAddress(const QString &emailAddress) const;
    User findUserByUserName(const QString &userName) const;
    // One user per id, ascending; of several users with one id the last wins.
    UserList sortedByUserId() const;
    QList<qint64> userIds() const;
    UserList usersByAdminRole(bool isAdmin) const;
    // The entries, in this list's order, whose id is among userIds.
    UserList usersByUserIds(const QList<qint64> &userIds) const;
    QString toString() const;
};
