/*
 * Runs a table of user and picture operations and holds each against the events it announces, the
 * critical line it logs, the tables it changes and the rows it leaves. The test passes a case to
 * runCase once for each storage kind, and expectStoragesAgree compares the outcomes. A run has its
 * own seeded fixture, so cases do not build on each other and their order is free. While an event
 * is being delivered, expectReadable also asks the engine whether the announced change can already
 * be seen.
 */
#include "ContractTableSupport.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentUploadTaskDao.h"
#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "RoomEngine.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserDeletedEngineEvent.h"
#include "UserEngine.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "UserPictureEngine.h"
#include "UserUpdatedEngineEvent.h"

using namespace engine_test;
using namespace engine_test::seed;

namespace {

// Handed to the lambdas of a case. Set-up steps write through the fixture's storage, past the
// engine, and the tested call goes through the engine. Both members refer to objects owned by the
// run, so a lambda must not keep them.
struct Context
{
    EngineFixture &fixture;
    engine_impl::EngineImpl *engine;
};

using Expected = ExpectedKeyFields;

// The tables fill this with designated initializers, which must follow the order of the members. A
// member placed elsewhere breaks rows that name it. Members with a default may be left out.
struct Case
{
    const char *name;
    std::function<void(Context &)> call;
    // In the order of announcement. An empty list marks a refused call.
    QList<Expected> events;
    // The one critical line the call writes; none when empty.
    QString log = {};
    // Tables the call may change; without events the whole database must
    // stay as it was.
    QStringList changedTables = {};
    // Run after the call; when it is empty, rows is not looked at.
    QString rowsQuery = {};
    // One string for a row, its columns joined by "|", with times taken from the clock shown as
    // NOW.
    QStringList rows = {};
    // Runs before the run starts watching, for cases that need more than the seed.
    std::function<void(Context &)> setUp = {};
};

// Hash and times follow the name and the id: user 5 named erin has the hash "hash-of-erin" and the
// times 1005 and 2005. For bob the result must equal the seeded row, because the case of the
// unchanged user expects an update with it to leave the USER table as it was.
User userLike(qint64 userId, const QString &userName, UserStatus status = UserStatus::Active)
{
    return User(userId, userName, QStringLiteral("hash-of-") + userName, status, false,
                UserProperties(), 1000 + userId, 2000 + userId);
}

// The announced change must be visible through the engine while the event
// is being delivered.
void expectReadable(engine_impl::EngineImpl *engine, const EngineEvent &event)
{
    // Puts the event's text into the message of a failing check, since this function serves many
    // cases.
    SCOPED_TRACE(event.toString().toStdString());
    UserEngine *users = engine->userEngine();
    UserPictureEngine *pictures = engine->userPictureEngine();
    switch (event.type().value()) {
    case EngineEventType::UserUpdated: {
        // The cast is unchecked and relies on the type tested by the switch.
        const auto &e = static_cast<const UserUpdatedEngineEvent &>(event);
        // Compares the whole user, so a field that was announced but not stored fails too.
        EXPECT_EQ(users->findUserByUserId(e.m_user.userId()), e.m_user);
        break;
    }
    case EngineEventType::UserDeleted: {
        const auto &e = static_cast<const UserDeletedEngineEvent &>(event);
        // By the time the deletion is announced, neither the user nor the picture may be found any
        // more.
        EXPECT_TRUE(users->findUserByUserId(e.m_userId).isNull());
        EXPECT_TRUE(pictures->findUserPictureByUserId(e.m_userId).isNull());
        break;
    }
    // Other event types are compared by their key fields after the call, not here.
    default:
        break;
    }
}

// Carries one case through set-up, call and checks on one storage kind. The checks report failures
// themselves, and the returned outcome serves the comparison between the kinds.
ContractOutcome runCase(const Case &c, StorageKind kind)
{
    ContractRun run(kind);
    EngineFixture &fixture = run.fixture();
    Context context {fixture, fixture.engine()};
    if (c.setUp)
        c.setUp(context);
    // Placed after the set-up and before the call, so that the readable check applies to the
    // events of the call.
    run.watch(expectReadable);

    c.call(context);

    run.finish();
    expectAnnounced(run.recorder(), c.events);
    expectOnlyProblem(run.log(), c.log);
    // With events, changes are allowed in the listed tables alone. A case with events but no
    // listed tables, such as the unchanged user, therefore may not alter any row.
    expectUnchangedOutside(run.before(), run.after(), !c.events.isEmpty(), c.changedTables,
                           "a refused call wrote");
    if (!c.rowsQuery.isEmpty()) {
        EXPECT_EQ(withClockTimesMasked(fixture.rows(c.rowsQuery)), c.rows);
    }
    // Whatever the call wrote must also commit.
    EXPECT_TRUE(fixture.finishPass());
    // Two runs happen at different moments, so clock times are masked before the databases of the
    // storage kinds can be compared.
    return {run.recorder().texts(), run.recorder().keyFields(), withClockTimesMasked(run.after())};
}

// For events whose key fields are the user id alone, such as
// userEvent(EngineEventType::UserCreated, 5), which gives "userId=5".
Expected userEvent(EngineEventType type, qint64 userId)
{
    return {type, QStringLiteral("userId=%1").arg(userId)};
}

// A single arg fills both places, because QString replaces each occurrence of the lowest marker.
// Bob gives "userId=2, oldUserId=2".
Expected userUpdated(qint64 userId)
{
    return {EngineEventType::UserUpdated, QStringLiteral("userId=%1, oldUserId=%1").arg(userId)};
}

// Shared by the deletions of rooms and users, which differ in the name of the id. Both sets are
// written as text, so deleting dave reads "userId=4, deletedAttachmentIds={}, usersToNotify={4}".
Expected deletion(EngineEventType type, const char *idName, qint64 id, const QString &attachmentIds,
                  const QString &usersToNotify)
{
    return {type,
            QStringLiteral("%1=%2, deletedAttachmentIds=%3, usersToNotify=%4")
                .arg(QLatin1String(idName))
                .arg(id)
                .arg(attachmentIds, usersToNotify)};
}

// The users to notify include the one who leaves: alice leaving the pair room gives "userId=1,
// roomId=20, usersToNotify={1, 2}".
Expected membershipDeleted(qint64 userId, qint64 roomId, const QString &usersToNotify)
{
    return {EngineEventType::UserToRoomRelationDeleted,
            QStringLiteral("userId=%1, roomId=%2, usersToNotify=%3")
                .arg(userId)
                .arg(roomId)
                .arg(usersToNotify)};
}

// Ordered by id, because SQL promises no order of its own and the rows are compared as a list.
const QString kUsers = QStringLiteral("SELECT USER_ID, USER_NAME, ACCOUNT_STATUS FROM USER "
                                      "ORDER BY USER_ID");
// hex() makes the image bytes printable: "ab" comes back as 6162. No order is needed, as the
// picture cases end with one row at most.
const QString kPictures = QStringLiteral("SELECT USER_ID, hex(IMAGE_DATA), CREATED_UTC_MILLIS, "
                                         "LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE");

// A refusal, be it for a null user, a taken id or name or an unknown user, shows as a critical
// line without events. Deletions announce UserPictureDeleted even where no picture is stored,
// which is why USER_PICTURE is missing from their changed tables. Dave is in no room, so he alone
// is notified and USER alone changes. Alice's deletion reaches eight tables, and only bob's
// session remains.
QList<Case> userCases()
{
    // The seeded rows as kUsers prints them, where the last column 0 stands for Active. Cases that
    // add a user append to this list.
    const QStringList seededUsers = {"1|alice|0", "2|bob|0", "3|carol|0", "4|dave|0"};
    return {
        {.name = "a new user is created",
         .call = [](Context &c) { c.engine->userEngine()->createUser(userLike(5, "erin")); },
         .events = {userEvent(EngineEventType::UserCreated, 5)},
         .changedTables = {"USER"},
         .rowsQuery = kUsers,
         .rows = seededUsers + QStringList {"5|erin|0"}},
        {.name = "a null user is refused",
         .call = [](Context &c) { c.engine->userEngine()->createUser(User()); },
         .events = {},
         .log = "Cannot create a null user"},
        {.name = "a taken id is refused",
         .call = [](Context &c) { c.engine->userEngine()->createUser(userLike(kBob, "erin")); },
         .events = {},
         .log = "User already exists with userId: 2"},
        {.name = "a taken name is refused",
         .call = [](Context &c) { c.engine->userEngine()->createUser(userLike(5, "alice")); },
         .events = {},
         .log = "User name already taken: \"alice\""},
        {.name = "an unknown user is not updated",
         .call
         = [](Context &c) { c.engine->userEngine()->updateUser(userLike(kMissing, "nobody")); },
         .events = {},
         .log = quoted(userNotFoundText(kMissing))},
        {.name = "an unchanged user is still announced",
         .call = [](Context &c) { c.engine->userEngine()->updateUser(userLike(kBob, "bob")); },
         .events = {userUpdated(kBob)},
         .rowsQuery = kUsers,
         .rows = seededUsers},
        {.name = "a user is renamed to a free name",
         .call = [](Context &c) { c.engine->userEngine()->updateUser(userLike(kBob, "bobby")); },
         .events = {userUpdated(kBob)},
         .changedTables = {"USER"},
         .rowsQuery = kUsers,
         .rows = {"1|alice|0", "2|bobby|0", "3|carol|0", "4|dave|0"}},
        {.name = "a rename to another user's name is refused",
         .call = [](Context &c) { c.engine->userEngine()->updateUser(userLike(kBob, "carol")); },
         .events = {},
         .log = "User name already taken: \"carol\""},
        {.name = "an unknown user is not deleted",
         .call = [](Context &c) { c.engine->userEngine()->deleteUser(kMissing); },
         .events = {},
         .log = quoted(userNotFoundText(kMissing))},
        {.name = "a user in no room goes with a picture deletion",
         .call = [](Context &c) { c.engine->userEngine()->deleteUser(kDave); },
         .events = {userEvent(EngineEventType::UserPictureDeleted, kDave),
                    deletion(EngineEventType::UserDeleted, "userId", kDave, "{}", "{4}")},
         .changedTables = {"USER"},
         .rowsQuery = kUsers,
         .rows = {"1|alice|0", "2|bob|0", "3|carol|0"}},
        {.name = "a user with rooms, files, tasks and a session is deleted whole",
         .call = [](Context &c) { c.engine->userEngine()->deleteUser(kAlice); },
         .events
         = {{EngineEventType::AttachmentUploadTaskDeleted, "attachmentId=1000, state=Active"},
            {EngineEventType::AttachmentDownloadTaskDeleted, "attachmentId=1000, state=Completed"},
            {EngineEventType::AttachmentDownloadTaskDeleted, "attachmentId=1001, state=Active"},
            membershipDeleted(kAlice, kPair, "{1, 2}"),
            membershipDeleted(kBob, kPair, "{1, 2}"),
            deletion(EngineEventType::RoomDeleted, "roomId", kPair, "{}", "{1, 2}"),
            membershipDeleted(kAlice, kGeneral, "{1, 2, 3}"),
            userEvent(EngineEventType::UserPictureDeleted, kAlice),
            deletion(EngineEventType::UserDeleted, "userId", kAlice, "{1000, 1001, 2000}",
                     "{1, 2, 3}")},
         .changedTables
         = {"USER", "ROOM", "USER_TO_ROOM_RELATION", "TEXT_MESSAGE", "ATTACHMENT",
            "ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK", "USER_SESSION_SNAPSHOT"},
         .rowsQuery = "SELECT USER_ID FROM USER_SESSION_SNAPSHOT",
         .rows = {"2"}},
    };
}

// Covers two ways of storing a picture: setUserPicture keeps the times it is given, while
// setUserPictureImageData takes the clock for the modification time, and for the creation time if
// there was no picture before.
QList<Case> pictureCases()
{
    return {
        {.name = "a first picture is inserted",
         .call =
             [](Context &c) {
                 c.engine->userPictureEngine()->setUserPicture(
                     UserPicture(kAlice, "ab", UserPictureProperties(), 10, 20));
             },
         .events = {userEvent(EngineEventType::UserPictureChanged, kAlice)},
         .changedTables = {"USER_PICTURE"},
         .rowsQuery = kPictures,
         .rows = {"1|6162|10|20"}},
        {.name = "a second picture replaces the first",
         .call =
             [](Context &c) {
                 // The replacement brings its own creation time, so the row changes from 10|20 to
                 // 30|40 and nothing of the first picture remains.
                 c.engine->userPictureEngine()->setUserPicture(
                     UserPicture(kAlice, "cd", UserPictureProperties(), 30, 40));
             },
         .events = {userEvent(EngineEventType::UserPictureChanged, kAlice)},
         .changedTables = {"USER_PICTURE"},
         .rowsQuery = kPictures,
         .rows = {"1|6364|30|40"},
         .setUp =
             [](Context &c) {
                 // Inserted past the engine, so the first picture causes no event that the case
                 // would have to expect.
                 c.fixture.storage()->userPictureDao()->insertUserPicture(
                     UserPicture(kAlice, "ab", UserPictureProperties(), 10, 20));
             }},
        {.name = "a picture of an unknown user is refused",
         .call =
             [](Context &c) {
                 c.engine->userPictureEngine()->setUserPictureImageData(kMissing, "ab",
                                                                        UserPictureProperties());
             },
         .events = {},
         .log = quoted(userNotFoundText(kMissing))},
        {.name = "new image data keeps the creation time",
         .call =
             [](Context &c) {
                 // The stored creation time 10 must survive while the modification time becomes
                 // NOW, which gives "1|6364|10|NOW".
                 c.engine->userPictureEngine()->setUserPictureImageData(kAlice, "cd",
                                                                        UserPictureProperties());
             },
         .events = {userEvent(EngineEventType::UserPictureChanged, kAlice)},
         .changedTables = {"USER_PICTURE"},
         .rowsQuery = kPictures,
         .rows = {"1|6364|10|NOW"},
         .setUp =
             [](Context &c) {
                 c.fixture.storage()->userPictureDao()->insertUserPicture(
                     UserPicture(kAlice, "ab", UserPictureProperties(), 10, 20));
             }},
        {.name = "a first image data is created now",
         .call =
             [](Context &c) {
                 // Bob has no picture yet, so both times come from the clock.
                 c.engine->userPictureEngine()->setUserPictureImageData(kBob, "cd",
                                                                        UserPictureProperties());
             },
         .events = {userEvent(EngineEventType::UserPictureChanged, kBob)},
         .changedTables = {"USER_PICTURE"},
         .rowsQuery = kPictures,
         .rows = {"2|6364|NOW|NOW"}},
        {.name = "deleting a missing picture is still announced",
         .call = [](Context &c) { c.engine->userPictureEngine()->deleteUserPicture(kCarol); },
         .events = {userEvent(EngineEventType::UserPictureDeleted, kCarol)},
         .rowsQuery = kPictures,
         .rows = {}},
    };
}

TEST(UserEngineContractTest, EveryOperationAnnouncesExactlyWhatItStored)
{
    for (const Case &c : userCases() + pictureCases()) {
        // The name identifies the case in a failure. The lambda refers to the loop's case and is
        // used within this call.
        expectStoragesAgree(c.name, [&](StorageKind kind) { return runCase(c, kind); });
    }
}

} // namespace
