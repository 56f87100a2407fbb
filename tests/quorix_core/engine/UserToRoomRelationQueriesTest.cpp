/*
 * Checks the membership queries of the relation engine against exact id lists, once for each
 * storage kind. SetUp writes the seed, adds users and rooms through the DAOs and then creates the
 * extra memberships through the engine, so the tests only read. Comparing whole lists makes order
 * and repeats part of what is checked, not just which ids are present.
 */
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "Storage.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelationEngine.h"

using namespace engine_test;
using namespace engine_test::seed;

namespace {

class UserToRoomRelationQueriesTest : public testing::TestWithParam<StorageKind>
{
protected:
    // On top of the seed: room 30 with carol and the new users 7 (both
    // moderators) and 5, and user 6 alone in room 40.
    void SetUp() override
    {
        m_fixture = std::make_unique<EngineFixture>(GetParam());
        Storage *storage = m_fixture->storage();
        seed::write(storage);
        for (const qint64 userId : {5, 6, 7}) {
            storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId), "h",
                                                UserStatus::Active, false, UserProperties(), 1, 2));
        }
        for (const qint64 roomId : {30, 40}) {
            storage->roomDao()->insertRoom(Room(roomId, RoomType::Public,
                                                QStringLiteral("room%1").arg(roomId),
                                                RoomProperties(), 1, 2));
        }
        UserToRoomRelationProperties moderator;
        moderator.setIsModerator(true);
        // Room 30 gets its members in the order 7, 3, 5, so an answer in insertion order would not
        // match the ascending lists expected below.
        for (const UserToRoomRelation &relation :
             {UserToRoomRelation(7, 30, moderator), UserToRoomRelation(kCarol, 30, moderator),
              UserToRoomRelation(5, 30, UserToRoomRelationProperties()),
              UserToRoomRelation(6, 40, UserToRoomRelationProperties())}) {
            memberships()->createUserToRoomRelation(relation);
        }
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no query runs on
        // half-written data.
        ASSERT_TRUE(m_fixture->finishPass());
    }

    UserToRoomRelationEngine *memberships() const
    {
        return m_fixture->engine()->userToRoomRelationEngine();
    }

    std::unique_ptr<EngineFixture> m_fixture;
};

TEST_P(UserToRoomRelationQueriesTest, AnswersAscendingWithoutRepeats)
{
    EXPECT_EQ(memberships()->moderatorUserIdsByRoomId(30), (QList<qint64> {kCarol, 7}));
    // The pair room has members, alice and bob, but neither is a moderator.
    EXPECT_EQ(memberships()->moderatorUserIdsByRoomId(kPair), QList<qint64>());
    EXPECT_EQ(memberships()->roomIdsByUserId(kCarol), (QList<qint64> {kGeneral, 30}));
    EXPECT_EQ(memberships()->userIdsByRoomId(30), (QList<qint64> {kCarol, 5, 7}));
    EXPECT_EQ(memberships()->userIdsByRoomId(kMissing), QList<qint64>());
    // Carol meets alice and bob in the general room and 5 and 7 in room 30. She is in both rooms
    // herself but may appear only once.
    EXPECT_EQ(memberships()->userIdsByMutualRooms(kCarol).values(),
              (QList<qint64> {kAlice, kBob, kCarol, 5, 7}));
    EXPECT_EQ(memberships()->selectUserToRoomRelationsByRoomIds({30, 40}).userIds(),
              (QList<qint64> {kCarol, 5, 6, 7}));
    EXPECT_EQ(memberships()->selectUserToRoomRelationsByUserId(kAlice).roomIds(),
              (QList<qint64> {kGeneral, kPair}));
    // Five memberships come from the seed and four from SetUp.
    EXPECT_EQ(memberships()->selectAllUserToRoomRelations().size(), 9);
}

TEST_P(UserToRoomRelationQueriesTest, AUserWithoutCompanyShareRoomsWithHimselfOnly)
{
    // The user counts as his own company even without a membership.
    EXPECT_EQ(memberships()->userIdsByMutualRooms(kDave).values(), QList<qint64> {kDave})
        << "in no room";
    EXPECT_EQ(memberships()->userIdsByMutualRooms(6).values(), QList<qint64> {6})
        << "alone in his only room";
}

// Two storage kinds and two tests give four runs.
INSTANTIATE_TEST_SUITE_P(Storages, UserToRoomRelationQueriesTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace
