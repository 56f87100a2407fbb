/*
 * Runs a table of users through UsersToRoomsChartBuilder and checks which rooms, users and
 * memberships they get to see. The room_views world supplies the data, and small helpers turn ids
 * into the expected modification times and relations into sortable text. For a case, the chart is
 * built first and visibleUsers() is asked separately, so that both answers are compared with the
 * same list of user ids.
 */
#include "RoomViewsWorld.h"

#include "LogCapture.h"
#include "UsersToRoomsChartBuilder.h"

#include <QStringList>

using namespace room_views;

namespace {

// The world's times follow from the ids.
QMap<qint64, qint64> times(const QList<qint64> &ids)
{
    // Id 10 is expected with time 1010, for rooms and users alike. An empty list gives an empty
    // map.
    QMap<qint64, qint64> map;
    for (qint64 id : ids)
        map.insert(id, 1000 + id);
    return map;
}

// Writes a relation as user@room, so user 1 in room 10 becomes 1@10, and checks on the way that
// the stored relation carries the same two ids as its key.
QStringList relationKeys(const UsersToRoomsChart &chart)
{
    QStringList keys;
    for (auto it = chart.userToRoomRelations().cbegin(); it != chart.userToRoomRelations().cend();
         ++it) {
        EXPECT_EQ(it.value().userId(), it.key().first);
        EXPECT_EQ(it.value().roomId(), it.key().second);
        keys.append(QStringLiteral("%1@%2").arg(it.key().first).arg(it.key().second));
    }
    return keys;
}

const QStringList kHallMembers = {"1@10", "2@10", "4@10", "5@10"};
const QStringList kUnnamedMembers = {"1@11", "2@11", "3@11"};
const QStringList kPairMembers = {"1@20", "2@20"};

} // namespace

TEST(UsersToRoomsChartBuilderTest, WhatEachUserSees)
{
    struct Case
    {
        const char *name;
        qint64 userId;
        bool onlyRoomsOfUser;
        QList<qint64> roomIds;
        QList<qint64> userIds;
        QStringList relations;
        QStringList criticalLines = {};
    };
    const QList<qint64> everyone = {kAnn, kBen, kCid, kDan, kEve, kFay, kGus};
    const Case cases[] = {
        {"member: fellow members and a former member who wrote",
         kBen,
         true,
         {kHall, kUnnamed, kPair},
         {kAnn, kBen, kCid, kDan, kEve, kFay},
         kHallMembers + kUnnamedMembers + kPairMembers},
        {"member of one room", kCid, true, {kUnnamed}, {kAnn, kBen, kCid}, kUnnamedMembers},
        {"author who left every room", kFay, true, {}, {kFay}, {}},
        {"in no room: himself", kGus, true, {}, {kGus}, {}},
        {"active administrator sees everyone, his rooms only",
         kDan,
         true,
         {kHall},
         everyone,
         kHallMembers},
        {"suspended administrator is a member like any other",
         kEve,
         true,
         {kHall},
         {kAnn, kBen, kDan, kEve, kFay},
         kHallMembers},
        {"not limited to his rooms",
         kCid,
         false,
         {kHall, kUnnamed, kPair, kAlone},
         everyone,
         QStringList(
             {"1@10", "1@11", "1@20", "1@21", "2@10", "2@11", "2@20", "3@11", "4@10", "5@10"})},
        {"missing user", kNoUser, true, {}, {}, {}, {"\"User not found by userId=99.\""}},
    };
    World world;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const UsersToRoomsChartBuilder builder(c.userId, world.engine());
        const UsersToRoomsChart chart
            = c.onlyRoomsOfUser ? builder.buildForUser() : builder.build(false);
        // Holds for the missing user too: the chart is then empty but not null and still names
        // user 99.
        EXPECT_FALSE(chart.isNull());
        EXPECT_EQ(chart.targetUserId(), c.userId);
        EXPECT_EQ(chart.roomIdToLastModifiedPairs(), times(c.roomIds));
        EXPECT_EQ(chart.userIdToLastModifiedPairs(), times(c.userIds));
        QStringList expectedRelations = c.relations;
        // The expected lists are joined room by room, which need not be the chart's own order, so
        // both sides are sorted as text before comparing.
        expectedRelations.sort();
        QStringList relations = relationKeys(chart);
        relations.sort();
        EXPECT_EQ(relations, expectedRelations);
        EXPECT_EQ(builder.visibleUsers(c.onlyRoomsOfUser).userIds(), c.userIds);
        EXPECT_EQ(log.messages(QtCriticalMsg), c.criticalLines + c.criticalLines)
            << "once for the chart, once for the users alone";
    }
}
