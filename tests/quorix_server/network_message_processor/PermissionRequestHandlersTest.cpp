#include <gtest/gtest.h>

#include <QDateTime>

#include "CreatePublicRoomRequest.h"
#include "CreateTextMessageRequest.h"
#include "EngineErrorTexts.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"
#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "RoomRequestsTestSupport.h"
#include "ServerPropertyEngine.h"
#include "SetPersonalGlobalPermissionsRequest.h"
#include "SetPersonalRoomPermissionsRequest.h"
#include "SetSpecificRoomPermissionsRequest.h"
#include "User.h"
#include "UserEngine.h"

using namespace client_server_protocol;
using namespace room_requests_test;
namespace seed = engine_test::seed;
using engine_test::EventRecorder;
using request_world::kAdmin;

namespace {

User user(World &world, qint64 userId)
{
    return world.engine()->userEngine()->findUserByUserId(userId);
}

bool maySendTextMessage(World &world, qint64 userId, qint64 roomId)
{
    return world.processor()
        ->checkPermission(CreateTextMessageRequest(1, roomId, 0, TextMessageType::Regular,
                                                   TextMarkupType::TextPlain,
                                                   QStringLiteral("hello"), QByteArray()),
                          userId)
        .isGranted();
}

bool mayCreatePublicRoom(World &world, qint64 userId)
{
    return world.processor()
        ->checkPermission(CreatePublicRoomRequest(1, QStringLiteral("room")), userId)
        .isGranted();
}

RoomPermissions withTextMessagesInMainThread(PermissionState state)
{
    RoomPermissions permissions;
    permissions.setCanSendTextMessagesInMainThread(state);
    return permissions;
}

// A record that denies nudges alone, so text messages stay inherited.
RoomPermissions nudgeDeniedOnly()
{
    RoomPermissions permissions;
    permissions.setCanSendNudge(PermissionState::Denied);
    return permissions;
}

// A permission record sent for bob in the general room, and whether bob may
// send a text message there once it is stored.
struct RecordCase
{
    const char *name;
    RoomPermissions record;
    bool maySendTextMessage;
};

} // namespace

TEST(PermissionRequestHandlersTest, PersonalGlobalPermissionsReplaceTheWholeRecord)
{
    World world;
    GlobalPermissions basic = world.engine()->serverPropertyEngine()->basicGlobalPermissions();
    basic.setCanCreatePublicRoom(PermissionState::Denied);
    world.engine()->serverPropertyEngine()->setBasicGlobalPermissions(basic);
    // Fields of the user that no permission request may touch.
    const User before = user(world, seed::kBob);
    UserProperties profile = before.properties();
    profile.setFirstName(QStringLiteral("Robert"));
    profile.setEmailAddress(QStringLiteral("bob@example.org"));
    world.engine()->userEngine()->updateUser(
        User(before.userId(), before.userName(), before.passwordHash(), before.status(),
             before.isAdmin(), profile, before.createdUtcMillis(), 5000));
    Client *root = world.loggedIn("root");
    ASSERT_FALSE(mayCreatePublicRoom(world, seed::kBob));

    GlobalPermissions granting;
    granting.setCanCreatePublicRoom(PermissionState::Granted);
    granting.setCanChangePassword(PermissionState::Denied);
    GlobalPermissions other;
    other.setCanCreatePrivateRoom(PermissionState::Denied);
    struct Case
    {
        const char *name;
        GlobalPermissions record;
        bool mayCreatePublicRoom;
    };
    const Case cases[] = {
        {"the personal layer grants", granting, true},
        // Inherited falls back to the basic layer, nothing of the earlier
        // record is left.
        {"replaced by another record", other, false},
        {"the same record again", other, false},
    };
    qint32 requestId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder recorder(world.engine());
        const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
        const auto answer = root->request<SetPersonalGlobalPermissionsResponse>(
            SetPersonalGlobalPermissionsRequest(requestId++, seed::kBob, c.record));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->error(), ResponseError());
        const User after = user(world, seed::kBob);
        EXPECT_EQ(after.properties().personalGlobalPermissions(), c.record);
        UserProperties expectedProfile = profile;
        expectedProfile.setPersonalGlobalPermissions(c.record);
        EXPECT_EQ(after.properties(), expectedProfile);
        EXPECT_EQ(after.userName(), before.userName());
        EXPECT_EQ(after.passwordHash(), before.passwordHash());
        EXPECT_EQ(after.status(), before.status());
        EXPECT_EQ(after.isAdmin(), before.isAdmin());
        EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
        // Written every time, even when nothing differs.
        EXPECT_GE(after.lastModifiedUtcMillis(), startedAt);
        EXPECT_TRUE(recorder.types().contains(EngineEventType::UserUpdated));
        EXPECT_EQ(mayCreatePublicRoom(world, seed::kBob), c.mayCreatePublicRoom);
    }

    const auto missing = root->request<SetPersonalGlobalPermissionsResponse>(
        SetPersonalGlobalPermissionsRequest(10, seed::kMissing, granting));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error(), ResponseError(userNotFoundText(seed::kMissing)));
}

TEST(PermissionRequestHandlersTest, PersonalRoomPermissionsReplaceTheRecordAndKeepTheFlags)
{
    World world;
    Client *alice = world.loggedIn("alice");
    UserToRoomRelationProperties flags;
    flags.setIsPinned(true);
    flags.setIsArchived(true);
    flags.setIsNotificationsMuted(true);
    setMembershipProperties(world, seed::kBob, seed::kGeneral, flags);
    ASSERT_TRUE(maySendTextMessage(world, seed::kBob, seed::kGeneral));

    const RoomPermissions nudgeOnly = nudgeDeniedOnly();
    using Case = RecordCase;
    const Case cases[] = {
        {"denies messages", withTextMessagesInMainThread(PermissionState::Denied), false},
        {"replaced by a record that leaves them inherited", nudgeOnly, true},
    };
    qint32 requestId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = alice->request<SetPersonalRoomPermissionsResponse>(
            SetPersonalRoomPermissionsRequest(requestId++, seed::kBob, seed::kGeneral, c.record));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->error(), ResponseError());
        UserToRoomRelationProperties expected = flags;
        expected.setPersonalRoomPermissions(c.record);
        EXPECT_EQ(membership(world, seed::kBob, seed::kGeneral).properties(), expected);
        EXPECT_EQ(maySendTextMessage(world, seed::kBob, seed::kGeneral), c.maySendTextMessage);
    }

    // User and room exist, but the user is no member of the room.
    const auto outsider = alice->request<SetPersonalRoomPermissionsResponse>(
        SetPersonalRoomPermissionsRequest(10, seed::kDave, seed::kGeneral, nudgeOnly));
    ASSERT_TRUE(outsider);
    EXPECT_EQ(outsider->error(),
              ResponseError(userToRoomRelationNotFoundText(seed::kDave, seed::kGeneral)));
    EXPECT_TRUE(membership(world, seed::kDave, seed::kGeneral).isNull());
}

TEST(PermissionRequestHandlersTest, SpecificRoomPermissionsReplaceTheRoomsOwnRecordOnly)
{
    World world;
    Client *alice = world.loggedIn("alice");
    Client *bob = world.loggedIn("bob");
    const Room before = room(world, seed::kGeneral);
    RoomProperties properties = before.properties();
    properties.setAutoAddNewUsersToThisRoom(true);
    properties.setCanUserSelfAddToThisRoom(true);
    properties.setCanUserSelfRemoveFromThisRoom(false);
    world.engine()->roomEngine()->updateRoom(Room(before.roomId(), before.roomType(),
                                                  before.roomName(), properties,
                                                  before.createdUtcMillis(), 5000));
    ASSERT_TRUE(maySendTextMessage(world, seed::kBob, seed::kGeneral));

    const RoomPermissions nudgeOnly = nudgeDeniedOnly();
    using Case = RecordCase;
    const Case cases[] = {
        {"denies messages", withTextMessagesInMainThread(PermissionState::Denied), false},
        {"replaced by a record that leaves them inherited", nudgeOnly, true},
        {"the same record again", nudgeOnly, true},
    };
    qint32 requestId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
        const size_t bobMark = bob->mark();
        const auto answer = alice->request<SetSpecificRoomPermissionsResponse>(
            SetSpecificRoomPermissionsRequest(requestId++, seed::kGeneral, c.record));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->error(), ResponseError());
        const Room after = room(world, seed::kGeneral);
        RoomProperties expected = properties;
        expected.setSpecificRoomPermissions(c.record);
        EXPECT_EQ(after.properties(), expected);
        EXPECT_EQ(after.roomName(), before.roomName());
        EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
        EXPECT_GE(after.lastModifiedUtcMillis(), startedAt);
        EXPECT_EQ(maySendTextMessage(world, seed::kBob, seed::kGeneral), c.maySendTextMessage);
        EXPECT_TRUE(bob->waitFor<DataSyncRequiredEvent>(bobMark));
    }

    const auto missing = answerWithoutRule<SetSpecificRoomPermissionsResponse>(
        world, SetSpecificRoomPermissionsRequest(10, seed::kMissing, nudgeOnly), kAdmin);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error(), ResponseError(roomNotFoundText(seed::kMissing)));
}
