#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "UsersToRoomsChart.h"

// Expected digests were computed outside this code base (sha1 over the
// documented little-endian bytes).

namespace {

EntityIdToLastModifiedMap mapOf(const QList<QPair<qint64, qint64>> &entries)
{
    EntityIdToLastModifiedMap map;
    for (const auto &entry : entries) {
        map.insert(entry.first, entry.second);
    }
    return map;
}

QList<int> pageSizes(const EntityPageList &pages, const EntityIdToLastModifiedMap &map)
{
    QList<int> sizes;
    for (const EntityPage &page : pages) {
        sizes.append(int(
            map.subMapInRange(EntityIdRange(page.firstEntityId(), page.lastEntityId())).size()));
    }
    return sizes;
}

} // namespace

TEST(SynchronisationSummariesTest, PageChecksumsAgainstIndependentDigests)
{
    const EntityPageList single = mapOf({{1, 100}}).toEntityPageList(10);
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single.first().checksum().toHex(), "eab68e18b90f8129622152ffcd7cfe35db533da9");

    const EntityPageList pages = mapOf({{1, 100}, {2, 200}, {5, 250}}).toEntityPageList(2);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0).firstEntityId(), 1);
    EXPECT_EQ(pages.at(0).lastEntityId(), 2);
    EXPECT_EQ(pages.at(0).checksum().toHex(), "65de6f4c9cf0681d71c5aeb94f6806be3e449c65");
    EXPECT_EQ(pages.at(1).firstEntityId(), 5);
    EXPECT_EQ(pages.at(1).lastEntityId(), 5);
    EXPECT_EQ(pages.at(1).checksum().toHex(), "3a5adda5f0bb13628964fda004bd0e48421af785");
    EXPECT_EQ(pages.checksum().toHex(), "3c3fd0dbdb239a7e4e2d56e9d3ef623930663307");
    EXPECT_EQ(pages.toString(),
              QStringLiteral("EntityPageList[{1-2:65de6f4c9cf0681d71c5aeb94f6806be3e449c65}, "
                             "{5-5:3a5adda5f0bb13628964fda004bd0e48421af785}]"));

    const EntityPageList none = EntityIdToLastModifiedMap().toEntityPageList(3);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.checksum().toHex(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(none.toString(), QStringLiteral("EntityPageList[]"));
}

TEST(SynchronisationSummariesTest, PageSizes)
{
    const EntityIdToLastModifiedMap map
        = mapOf({{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}});
    struct Case
    {
        int pageSize;
        QList<int> sizes;
    };
    const Case cases[] = {
        {3, {3, 3, 1}},
        {10, {7}},
        {7, {7}},
        {1, {1, 1, 1, 1, 1, 1, 1}},
        {0, {1, 1, 1, 1, 1, 1, 1}},
        {-5, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pageSize);
        const EntityPageList pages = map.toEntityPageList(c.pageSize);
        EXPECT_EQ(pageSizes(pages, map), c.sizes);
        EXPECT_EQ(pages.first().firstEntityId(), 1);
        EXPECT_EQ(pages.last().lastEntityId(), 7);
    }
}

TEST(SynchronisationSummariesTest, ChangesTouchOnlyTheirPage)
{
    EntityIdToLastModifiedMap map;
    for (qint64 id = 1; id <= 9; ++id) {
        map.insert(id * 10, id * 1000);
    }
    const EntityPageList before = map.toEntityPageList(3);

    EntityIdToLastModifiedMap changed = map;
    changed.insert(50, 1);
    const EntityPageList after = changed.toEntityPageList(3);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_NE(after.at(1).checksum(), before.at(1).checksum());
    EXPECT_EQ(after.at(2), before.at(2));
    EXPECT_NE(after.checksum(), before.checksum());

    EntityIdToLastModifiedMap grown = map;
    grown.insert(100, 5);
    const EntityPageList longer = grown.toEntityPageList(3);
    ASSERT_EQ(longer.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(longer.at(i), before.at(i));
    }
}

TEST(SynchronisationSummariesTest, PageChecksumIsShaOfRawPairs)
{
    // A larger map against the digest built straight from the byte layout.
    EntityIdToLastModifiedMap map;
    for (qint64 id = -3; id < 250; id += 2) {
        map.insert(id, 1700000000000LL - id * 7);
    }
    const EntityPageList pages = map.toEntityPageList(50);
    QByteArray all;
    for (const EntityPage &page : pages) {
        QByteArray bytes;
        for (auto it = map.lowerBound(page.firstEntityId());
             it != map.end() && it.key() <= page.lastEntityId(); ++it) {
            for (qint64 v : {it.key(), it.value()}) {
                for (int b = 0; b < 8; ++b) {
                    bytes.append(char((quint64(v) >> (8 * b)) & 0xff));
                }
            }
        }
        EXPECT_EQ(page.checksum(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
        all += page.checksum();
    }
    EXPECT_EQ(pages.checksum(), QCryptographicHash::hash(all, QCryptographicHash::Sha1));
}

TEST(SynchronisationSummariesTest, MapQueriesAndDebugText)
{
    EntityIdToLastModifiedMap map;
    map.insert(9, 900);
    map.insert(1, 100);
    map.insert(5, 500);
    EXPECT_EQ(map.entityIds(), (QList<qint64> {1, 5, 9}));
    EXPECT_EQ(map.toString(), QStringLiteral("EntityIdToLastModifiedMap[1:100, 5:500, 9:900]"));
    EXPECT_EQ(EntityIdToLastModifiedMap().toString(),
              QStringLiteral("EntityIdToLastModifiedMap[]"));

    const EntityIdToLastModifiedMap ids = mapOf({{1, 1}, {2, 2}, {5, 5}, {9, 9}});
    struct Case
    {
        const char *name;
        EntityIdRange range;
        QList<qint64> expected;
    };
    const Case cases[] = {
        {"inner both ends", EntityIdRange(2, 5), {2, 5}},
        {"gap", EntityIdRange(6, 8), {}},
        {"reversed", EntityIdRange(5, 2), {}},
        {"everything", EntityIdRange(-100, 100), {1, 2, 5, 9}},
        {"null range is 0..0", EntityIdRange(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids.subMapInRange(c.range).entityIds(), c.expected);
    }
}

TEST(SynchronisationSummariesTest, EntityIdRange)
{
    const EntityIdRange range(5, 17);
    EXPECT_TRUE(range.contains(5));
    EXPECT_TRUE(range.contains(17));
    EXPECT_FALSE(range.contains(4));
    EXPECT_FALSE(range.contains(18));
    EXPECT_TRUE(EntityIdRange().contains(0));
    EXPECT_TRUE(EntityIdRange().isNull());
    EXPECT_FALSE(range.isNull());
    EXPECT_EQ(range.toString(), QStringLiteral("EntityIdRange[5..17]"));
    EXPECT_EQ(EntityIdRange(-2, -1).toString(), QStringLiteral("EntityIdRange[-2..-1]"));
    EXPECT_EQ(EntityIdRange().toString(), QStringLiteral("EntityIdRange[Null]"));
}

TEST(SynchronisationSummariesTest, ChartChecksumGolden)
{
    EXPECT_EQ(UsersToRoomsChart().checksum().toHex(), "80e331473af6cb0cd7ae6f75793070cfbc4d642b");

    UserToRoomRelationProperties properties;
    properties.setIsPinned(true);
    QMap<UsersToRoomsChart::RelationKey, UserToRoomRelation> relations;
    relations.insert({1, 3}, UserToRoomRelation(1, 3, properties));
    const UsersToRoomsChart chart(7, {{2, 150}, {1, 100}}, {{3, 300}}, relations);
    EXPECT_EQ(chart.checksum().toHex(), "59a210bd59fe534f1e7295b9a189fc8adf721e16");
    EXPECT_EQ(
        chart.toString(),
        QStringLiteral("UsersToRoomsChart[m_targetUserId=7, m_userIdToLastModifiedPairs.size()=2, "
                       "m_roomIdToLastModifiedPairs.size()=1, m_userToRoomRelations.size()=1]"));
    EXPECT_EQ(UsersToRoomsChart().toString(), QStringLiteral("UsersToRoomsChart[Null]"));
}

TEST(SynchronisationSummariesTest, ChartChecksumSensitivity)
{
    QMap<UsersToRoomsChart::RelationKey, UserToRoomRelation> relations;
    relations.insert({4, 9}, UserToRoomRelation(4, 9, UserToRoomRelationProperties()));
    relations.insert({1, 9}, UserToRoomRelation(1, 9, UserToRoomRelationProperties()));
    QMap<qint64, qint64> users;
    users.insert(4, 40);
    users.insert(1, 10);
    QMap<qint64, qint64> usersOtherOrder;
    usersOtherOrder.insert(1, 10);
    usersOtherOrder.insert(4, 40);
    const UsersToRoomsChart chart(1, users, {{9, 90}}, relations);
    EXPECT_EQ(chart.checksum(),
              UsersToRoomsChart(1, usersOtherOrder, {{9, 90}}, relations).checksum());

    // Only the null flag differs.
    EXPECT_NE(UsersToRoomsChart(0, {}, {}, {}).checksum(), UsersToRoomsChart().checksum());

    UserToRoomRelationProperties muted;
    muted.setIsNotificationsMuted(true);
    auto changedRelations = relations;
    changedRelations.insert({4, 9}, UserToRoomRelation(4, 9, muted));
    EXPECT_NE(chart.checksum(),
              UsersToRoomsChart(1, users, {{9, 90}}, changedRelations).checksum());

    // The sections carry no counts, so a user entry and an equal room entry
    // give the same bytes.
    EXPECT_EQ(UsersToRoomsChart(1, {{1, 100}}, {}, {}).checksum(),
              UsersToRoomsChart(1, {}, {{1, 100}}, {}).checksum());
}
