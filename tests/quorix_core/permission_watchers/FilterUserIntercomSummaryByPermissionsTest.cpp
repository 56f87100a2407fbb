/*
 * Filters a summary that names the same rooms in all four intercom directions and checks which
 * rooms remain in each. Every case denies at most one right in one layer, so a room should vanish
 * just from the directions that right governs, while denying the intercom itself empties all four.
 * Both argument orders of the filter function must agree, and a null summary must come back null.
 */
#include "RoomViewsWorld.h"

#include "FilterUserIntercomSummaryByPermissions.h"
#include "UserIntercomSummary.h"

using namespace room_views;

TEST(FilterUserIntercomSummaryByPermissionsTest, KeepsRoomsWhereEachDirectionIsPermitted)
{
    struct Case
    {
        const char *name;
        QList<Right> rights;
        qint64 userId;
        // Receive audio, stream audio, receive camera, stream camera.
        QList<qint64> kept[4];
    };
    // Ben's rooms stand in the order in which they are asked for, because the list comparisons
    // below are sensitive to order.
    const QList<qint64> benRooms = {kHall, kUnnamed, kPair};
    // Read each row against benRooms: denying talk in private rooms removes kPair from the second
    // list alone, as that is the one for streaming audio. Dan's lists hold just kHall since the
    // other rooms asked for are dropped.
    const Case cases[] = {
        {"all granted: the rooms he belongs to",
         {},
         kBen,
         {benRooms, benRooms, benRooms, benRooms}},
        {"listen denied in public rooms",
         {{Layer::BasicPublic, &RoomPermissions::setCanIntercomListen}},
         kBen,
         {{kPair}, benRooms, benRooms, benRooms}},
        {"talk denied in private rooms",
         {{Layer::BasicPrivate, &RoomPermissions::setCanIntercomTalk}},
         kBen,
         {benRooms, {kHall, kUnnamed}, benRooms, benRooms}},
        {"watching video denied by the hall",
         {{Layer::HallSpecific, &RoomPermissions::setCanIntercomWatchVideo}},
         kBen,
         {benRooms, benRooms, {kUnnamed, kPair}, benRooms}},
        {"streaming video denied to him in the hall",
         {{Layer::BenInHall, &RoomPermissions::setCanIntercomStreamVideo}},
         kBen,
         {benRooms, benRooms, benRooms, {kUnnamed, kPair}}},
        {"intercom denied in public rooms takes every direction",
         {{Layer::BasicPublic, &RoomPermissions::setCanUseIntercom}},
         kBen,
         {{kPair}, {kPair}, {kPair}, {kPair}}},
        {"active administrator keeps his room whatever the sets say",
         {{Layer::BasicPublic, &RoomPermissions::setCanUseIntercom}},
         kDan,
         {{kHall}, {kHall}, {kHall}, {kHall}}},
        {"suspended administrator does not",
         {{Layer::BasicPublic, &RoomPermissions::setCanUseIntercom}},
         kEve,
         {{}, {}, {}, {}}},
    };
    // Rooms he is no member of and a room that does not exist go too.
    const QList<qint64> asked = {kHall, kUnnamed, kPair, kAlone, kNoRoom};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.apply(c.rights);
        const UserIntercomSummary summary(c.userId, asked, asked, asked, asked);
        const UserIntercomSummary filtered
            = filterUserIntercomSummaryByPermissions(summary, world.engine());
        // A summary whose lists all end up empty, as for kEve, must still not be null and must
        // keep its user id.
        EXPECT_FALSE(filtered.isNull());
        EXPECT_EQ(filtered.userId(), c.userId);
        EXPECT_EQ(filtered.peersToReceiveAudioFrom().roomIds(), c.kept[0]);
        EXPECT_EQ(filtered.peersToStreamAudioTo().roomIds(), c.kept[1]);
        EXPECT_EQ(filtered.peersToReceiveCameraFrom().roomIds(), c.kept[2]);
        EXPECT_EQ(filtered.peersToStreamCameraTo().roomIds(), c.kept[3]);
        EXPECT_EQ(filterUserIntercomSummaryByPermissions(world.engine(), summary), filtered)
            << "the other order of the arguments";
    }
}

TEST(FilterUserIntercomSummaryByPermissionsTest, NullStaysNull)
{
    // Null has to be told apart from a summary that was merely filtered down to nothing.
    World world;
    EXPECT_TRUE(
        filterUserIntercomSummaryByPermissions(UserIntercomSummary(), world.engine()).isNull());
    EXPECT_TRUE(
        filterUserIntercomSummaryByPermissions(world.engine(), UserIntercomSummary()).isNull());
}
