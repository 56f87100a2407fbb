#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "User.h"
#include "UserList.h"

namespace {

User userWithId(qint64 id, const QString &userName)
{
    return User(id, userName, QString(), UserStatus::Active, false, UserProperties(), 1, 2);
}

QStringList namesOf(const UserList &users)
{
    QStringList names;
    for (const User &user : users)
        names.append(user.isNull() ? QStringLiteral("null") : user.userName());
    return names;
}

} // namespace

TEST(UserListTest, UsersByUserIdsKeepsTheListsOrderAndRepeats)
{
    const UserList users {userWithId(7, "seven"), userWithId(3, "three"), User(),
                          userWithId(7, "seven again"), userWithId(5, "five")};
    struct Case
    {
        const char *name;
        QList<qint64> ids;
        QStringList expected;
    };
    const Case cases[] = {
        {"no ids", {}, {}},
        {"absent ids only", {1, 2, 99}, {}},
        {"ids in another order", {5, 7}, {"seven", "seven again", "five"}},
        {"repeated ids give each entry once", {3, 3, 3}, {"three"}},
        {"id 0 finds the null entry", {0}, {"null"}},
        {"negative ids", {-7, -3}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(namesOf(users.usersByUserIds(c.ids)), c.expected);
    }
    EXPECT_TRUE(UserList().usersByUserIds({1, 2}).isEmpty());
}

TEST(UserListTest, UsersByUserIdsMatchesAPlainScanOnALargeList)
{
    // Ids far apart and close together, wanted ids in random order with
    // repeats, some of them absent.
    QRandomGenerator random(12345);
    UserList users;
    for (int i = 0; i < 3000; ++i) {
        const qint64 id = (i % 3 == 0) ? qint64(random.bounded(100000)) : qint64(i);
        users.append(userWithId(id, QStringLiteral("u%1").arg(i)));
    }
    QList<qint64> wanted;
    for (int i = 0; i < 1500; ++i)
        wanted.append(qint64(random.bounded(4000)) - 500);
    UserList expected;
    for (const User &user : users) {
        if (wanted.contains(user.userId()))
            expected.append(user);
    }
    ASSERT_GT(expected.size(), 500);
    EXPECT_EQ(users.usersByUserIds(wanted), expected);
}
