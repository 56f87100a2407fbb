#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <memory>

#include "AddUserToPublicRoomsRequest.h"
#include "AddUserToPublicRoomsResponse.h"
#include "ClonePublicRoomRequest.h"
#include "ClonePublicRoomResponse.h"
#include "CreatePublicRoomRequest.h"
#include "CreatePublicRoomResponse.h"
#include "EngineErrorTexts.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "RoomRequestsTestSupport.h"
#include "SetAutoAddNewUsersToRoomRequest.h"
#include "SetCanUsersSelfAddToRoomRequest.h"
#include "SetCanUsersSelfRemoveFromRoomRequest.h"
#include "User.h"
#include "UserEngine.h"

using namespace client_server_protocol;
using namespace room_requests_test;
namespace seed = engine_test::seed;
using engine_test::EventRecorder;
using request_world::kAdmin;

namespace {

void updateRoomProperties(World &world, qint64 roomId, const RoomProperties &properties)
{
    const Room before = room(world, roomId);
    world.engine()->roomEngine()->updateRoom(
        Room(before.roomId(), before.roomType(), before.roomName(), properties,
             before.createdUtcMillis(), before.lastModifiedUtcMillis()));
}

void grantPublicRooms(World &world, qint64 userId)
{
    const User user = world.engine()->userEngine()->findUserByUserId(userId);
    UserProperties properties = user.properties();
    GlobalPermissions permissions = properties.personalGlobalPermissions();
    permissions.setCanCreatePublicRoom(PermissionState::Granted);
    properties.setPersonalGlobalPermissions(permissions);
    world.engine()->userEngine()->updateUser(
        User(user.userId(), user.userName(), user.passwordHash(), user.status(), user.isAdmin(),
             properties, user.createdUtcMillis(), user.lastModifiedUtcMillis()));
}

QStringList membershipsOf(const UserToRoomRelationList &relations)
{
    QStringList texts;
    for (const UserToRoomRelation &relation : relations) {
        texts.append(QStringLiteral("%1@%2 %3")
                         .arg(relation.userId())
                         .arg(relation.roomId())
                         .arg(relation.properties().toString()));
    }
    return texts;
}

UserToRoomRelationList membershipsIn(World &world, qint64 roomId)
{
    return world.engine()->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(roomId);
}

} // namespace

TEST(RoomSettingsRequestHandlersTest, RoomFlagsChangeOneFlagAndAnUnchangedFlagWritesNothing)
{
    using Case = FlagCase<RoomProperties>;
    const Case cases[] = {
        {"users may leave",
         flagSender<SetCanUsersSelfRemoveFromRoomResponse, SetCanUsersSelfRemoveFromRoomRequest>(),
         &RoomProperties::canUserSelfRemoveFromThisRoom,
         &RoomProperties::setCanUserSelfRemoveFromThisRoom},
        {"users may join",
         flagSender<SetCanUsersSelfAddToRoomResponse, SetCanUsersSelfAddToRoomRequest>(),
         &RoomProperties::canUserSelfAddToThisRoom, &RoomProperties::setCanUserSelfAddToThisRoom},
        {"new users added",
         flagSender<SetAutoAddNewUsersToRoomResponse, SetAutoAddNewUsersToRoomRequest>(),
         &RoomProperties::autoAddNewUsersToThisRoom, &RoomProperties::setAutoAddNewUsersToThisRoom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Client *alice = world.loggedIn("alice");
        Client *bob = world.loggedIn("bob");
        Client *dave = world.loggedIn("dave");
        // Every other field differs from its default, so a lost one shows.
        RoomProperties start;
        start.setSpecificRoomPermissions(RoomPermissions::allGranted());
        start.setAutoAddNewUsersToThisRoom(true);
        start.setCanUserSelfAddToThisRoom(true);
        start.setCanUserSelfRemoveFromThisRoom(false);
        (start.*c.write)(false);
        updateRoomProperties(world, seed::kGeneral, start);
        const Room before = room(world, seed::kGeneral);

        EventRecorder recorder(world.engine());
        const auto unchanged = c.send(alice, 1, false);
        ASSERT_TRUE(unchanged);
        EXPECT_EQ(unchanged->error(), ResponseError());
        EXPECT_EQ(room(world, seed::kGeneral), before);
        EXPECT_TRUE(recorder.isEmpty()) << recorder.texts().join('\n').toStdString();

        const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
        const size_t bobMark = bob->mark();
        const size_t daveMark = dave->mark();
        const auto changed = c.send(alice, 2, true);
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->error(), ResponseError());
        const Room after = room(world, seed::kGeneral);
        RoomProperties expected = start;
        (expected.*c.write)(true);
        EXPECT_EQ(after.properties(), expected);
        EXPECT_EQ(after.roomName(), before.roomName());
        EXPECT_EQ(after.roomType(), before.roomType());
        EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
        EXPECT_GE(after.lastModifiedUtcMillis(), startedAt);
        EXPECT_EQ(recorder.types(), QList<EngineEventType>({EngineEventType::RoomUpdated}));
        EXPECT_TRUE(bob->waitFor<DataSyncRequiredEvent>(bobMark));
        EXPECT_EQ(dataSyncsSince(dave, daveMark), 0);
    }
}

TEST(RoomSettingsRequestHandlersTest, RoomFlagOfAMissingRoomIsRefusedWithTheRoomText)
{
    World world;
    LogCapture log;
    const auto answer = answerWithoutRule<SetCanUsersSelfAddToRoomResponse>(
        world, SetCanUsersSelfAddToRoomRequest(1, seed::kMissing, true), kAdmin);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error(), ResponseError(roomNotFoundText(seed::kMissing)));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList({roomNotFoundText(seed::kMissing)}));
}

TEST(RoomSettingsRequestHandlersTest, UserIsAddedToEveryListedRoomWithDefaultMembership)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *dave = world.loggedIn("dave");
    const auto second = alice->request<CreatePublicRoomResponse>(
        CreatePublicRoomRequest(1, QStringLiteral("second")));
    ASSERT_TRUE(second);
    const QVector<qint64> roomIds {second->createdRoomId(), seed::kGeneral};

    const size_t daveMark = dave->mark();
    const auto added = alice->request<AddUserToPublicRoomsResponse>(
        AddUserToPublicRoomsRequest(2, seed::kDave, roomIds));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->error(), ResponseError());
    EXPECT_EQ(added->userAddedToRoomIds(), roomIds);
    for (const qint64 roomId : roomIds) {
        const UserToRoomRelation daves = membership(world, seed::kDave, roomId);
        ASSERT_FALSE(daves.isNull()) << roomId;
        EXPECT_EQ(daves.properties(), UserToRoomRelationProperties());
    }
    EXPECT_TRUE(dave->waitFor<DataSyncRequiredEvent>(daveMark));

    // Rooms the user is already in count as added and keep his flags.
    UserToRoomRelationProperties pinned;
    pinned.setIsPinned(true);
    setMembershipProperties(world, seed::kDave, seed::kGeneral, pinned);
    const auto again = answerWithoutRule<AddUserToPublicRoomsResponse>(
        world, AddUserToPublicRoomsRequest(3, seed::kDave, roomIds), seed::kAlice);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->error(), ResponseError());
    EXPECT_EQ(again->userAddedToRoomIds(), roomIds);
    EXPECT_EQ(membership(world, seed::kDave, seed::kGeneral).properties(), pinned);
}

TEST(RoomSettingsRequestHandlersTest, CloneKeepsMembersFlagsAndMakesTheClonerModerator)
{
    World world;
    grantPublicRooms(world, seed::kBob);
    Client *bob = world.loggedIn("bob");
    Client *carol = world.loggedIn("carol");
    RoomProperties source;
    source.setAutoAddNewUsersToThisRoom(true);
    source.setSpecificRoomPermissions(RoomPermissions::allDenied());
    updateRoomProperties(world, seed::kGeneral, source);
    UserToRoomRelationProperties bobs;
    bobs.setIsArchived(true);
    bobs.setIsPinned(true);
    bobs.setIsNotificationsMuted(true);
    bobs.setPersonalRoomPermissions(RoomPermissions::allGranted());
    setMembershipProperties(world, seed::kBob, seed::kGeneral, bobs);
    const UserToRoomRelationList sourceMemberships = membershipsIn(world, seed::kGeneral);

    const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
    const size_t carolMark = carol->mark();
    const auto cloned = bob->request<ClonePublicRoomResponse>(
        ClonePublicRoomRequest(1, seed::kGeneral, QStringLiteral(" Copy of general ")));
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->error(), ResponseError());
    const qint64 cloneId = cloned->createdRoomId();
    const Room clone = room(world, cloneId);
    ASSERT_FALSE(clone.isNull());
    EXPECT_NE(cloneId, seed::kGeneral);
    EXPECT_EQ(clone.roomType(), RoomType::Public);
    EXPECT_EQ(clone.roomName(), QStringLiteral(" Copy of general "));
    // Only the members are cloned; the room's own settings start afresh.
    EXPECT_EQ(clone.properties(), RoomProperties());
    EXPECT_GE(clone.createdUtcMillis(), startedAt);

    UserToRoomRelationList expected;
    for (const UserToRoomRelation &member : sourceMemberships) {
        UserToRoomRelationProperties properties = member.properties();
        if (member.userId() == seed::kBob) {
            properties.setIsModerator(true);
        }
        expected.append(UserToRoomRelation(member.userId(), cloneId, properties));
    }
    EXPECT_EQ(membershipsOf(membershipsIn(world, cloneId)), membershipsOf(expected));
    EXPECT_EQ(membershipsIn(world, seed::kGeneral), sourceMemberships);
    EXPECT_TRUE(carol->waitFor<DataSyncRequiredEvent>(carolMark));
}

TEST(RoomSettingsRequestHandlersTest, CloneThatTheEngineDoesNotStoreIsRefused)
{
    World world;
    LogCapture log;
    const auto missing = answerWithoutRule<ClonePublicRoomResponse>(
        world, ClonePublicRoomRequest(1, seed::kMissing, QStringLiteral("x")), seed::kAlice);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error(), ResponseError(roomNotFoundText(seed::kMissing)));
    // A clone of a missing room is an answer, not a fault of the server.
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());

    // Whoever clones without being a member is not added by the clone.
    const auto outsider = answerWithoutRule<ClonePublicRoomResponse>(
        world, ClonePublicRoomRequest(2, seed::kGeneral, QStringLiteral("y")), kAdmin);
    ASSERT_TRUE(outsider);
    EXPECT_EQ(outsider->error(), ResponseError());
    EXPECT_TRUE(membership(world, kAdmin, outsider->createdRoomId()).isNull());
    EXPECT_EQ(membershipsIn(world, outsider->createdRoomId()).size(), 3);

    // A room without members is one the engine refuses to store: the answer
    // must not name a room that does not exist.
    for (const qint64 userId : {seed::kAlice, seed::kBob}) {
        world.engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(
            userId, seed::kPair);
    }
    const qsizetype roomsBefore = world.engine()->roomEngine()->selectAllRooms().size();
    const auto empty = answerWithoutRule<ClonePublicRoomResponse>(
        world, ClonePublicRoomRequest(3, seed::kPair, QStringLiteral("z")), seed::kAlice);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->error(), ResponseError(QStringLiteral("Cannot create room in database.")));
    EXPECT_EQ(world.engine()->roomEngine()->selectAllRooms().size(), roomsBefore);
}
