/*
 * Drives the room engine through a table of calls that create, update, clear and delete rooms, and
 * checks what each call announces, logs and leaves in the database. runCase plays one case on one
 * storage kind: it prepares the data, attaches a watcher that queries the engine during event
 * delivery, makes the call and compares events, log and tables. Its return value goes to
 * expectStoragesAgree, so a case is judged both against its own expectations and across the
 * storage kinds. Expected ids, names and times rest on the seeded users, rooms, messages and
 * files, so a change to the seed means revisiting the tables here.
 */
#include "ContractTableSupport.h"
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomEngine.h"
#include "RoomUpdatedEngineEvent.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "prime/TimeRange.h"

#include <limits>

using namespace engine_test;
using namespace engine_test::seed;

namespace {

// The cases use designated initializers, which must name the fields in the order they are declared
// here. The fields that carry a default may be left out of a case, so a new field needs one as
// well, or a value in each case.
struct Case
{
    const char *name;
    std::function<void(RoomEngine *)> call;
    // The expected events in the order they must be delivered. An empty list means the call must
    // stay silent, and it also tightens the database comparison in runCase.
    QList<ExpectedEvent> events;
    // The one critical line the call writes; none when empty.
    QString log = {};
    // Tables the call may change. Without events and without tables the
    // whole database must stay as it was.
    QStringList changedTables = {};
    // Read after the call has finished; an empty query skips the comparison with rows. Each row is
    // its columns joined by '|', with NULL spelled out and masked clock times written as NOW, as
    // in "1|0|NULL|NOW|NOW|3".
    QString rowsQuery = {};
    QStringList rows = {};
    // Extra data for one case, written straight to the storage before the watcher is attached, so
    // that it is not mistaken for an effect of the call.
    std::function<void(Storage *)> setUp = {};
};

// The widest range a qint64 can express, so a case that clears with it does not depend on the
// times of the seeded messages.
const TimeRange kAllTime(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());

// The announced change must be visible through the engine while the event
// is being delivered.
void expectReadable(engine_impl::EngineImpl *engine, const EngineEvent &event)
{
    SCOPED_TRACE(event.toString().toStdString());
    RoomEngine *rooms = engine->roomEngine();
    UserToRoomRelationEngine *memberships = engine->userToRoomRelationEngine();
    // The casts below are unchecked: each relies on the type value naming the real class of the
    // event. A case with the wrong class would read foreign memory instead of failing cleanly.
    switch (event.type().value()) {
    // Both the room and its members have to be there already. An event sent between the two writes
    // would pass the first check and fail the second.
    case EngineEventType::RoomCreated: {
        const qint64 roomId = static_cast<const RoomCreatedEngineEvent &>(event).m_roomId;
        EXPECT_FALSE(rooms->findRoomByRoomId(roomId).isNull());
        EXPECT_FALSE(memberships->userIdsByRoomId(roomId).isEmpty());
        break;
    }
    // Only the presence of the room is checked here, since the event carries no more than the id.
    // The new content is compared through the rowsQuery of the case.
    case EngineEventType::RoomUpdated:
        EXPECT_FALSE(
            rooms->findRoomByRoomId(static_cast<const RoomUpdatedEngineEvent &>(event).m_roomId)
                .isNull());
        break;
    // The mirror image of creation: room, members and files must be gone by now. The ids of the
    // files come from the event, because the rows that named them no longer exist.
    case EngineEventType::RoomDeleted: {
        const auto &e = static_cast<const RoomDeletedEngineEvent &>(event);
        EXPECT_TRUE(rooms->findRoomByRoomId(e.m_roomId).isNull());
        EXPECT_TRUE(memberships->userIdsByRoomId(e.m_roomId).isEmpty());
        for (const qint64 id : e.m_deletedAttachmentIds) {
            EXPECT_TRUE(engine->attachmentEngine()->findAttachmentByAttachmentId(id).isNull());
        }
        break;
    }
    case EngineEventType::ChatHistoryCleared: {
        const auto &e = static_cast<const ChatHistoryClearedEngineEvent &>(event);
        for (const qint64 id : e.m_deletedAttachmentIds) {
            EXPECT_TRUE(engine->attachmentEngine()->findAttachmentByAttachmentId(id).isNull());
        }
        break;
    }
    case EngineEventType::UserToRoomRelationDeleted: {
        const auto &e = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event);
        EXPECT_TRUE(
            memberships->findUserToRoomRelationByUserIdAndRoomId(e.m_userId, e.m_roomId).isNull());
        break;
    }
    // Accepted without a lookup. That the right tasks are named, and in the right order, is
    // checked later when runCase compares the recorded events with the expected ones.
    case EngineEventType::AttachmentUploadTaskDeleted:
    case EngineEventType::AttachmentDownloadTaskDeleted:
        break;
    // A kind of event not handled above fails the case, so a new announcement by the room engine
    // needs its own check here. ADD_FAILURE does not stop the test, and the remaining comparisons
    // still run.
    default:
        ADD_FAILURE() << "the room engine never announces " << event.type().name().toStdString();
    }
}

// The order of the steps matters: preparation comes before watch, and finish comes before the
// recorder, the log and the final database state are read. The result holds the event texts, their
// key fields and the final tables, which are the things the storage kinds must agree on.
ContractOutcome runCase(const Case &c, StorageKind kind)
{
    ContractRun run(kind);
    // An empty std::function converts to false; calling it would throw std::bad_function_call.
    if (c.setUp) {
        c.setUp(run.fixture().storage());
    }
    run.watch(expectReadable);

    c.call(run.engine()->roomEngine());

    run.finish();
    expectAnnounced(run.recorder(), c.events);
    expectOnlyProblem(run.log(), c.log);
    expectUnchangedOutside(run.before(), run.after(), !c.events.isEmpty(), c.changedTables,
                           "a refused call wrote");
    // Times taken from the clock are masked first, because the expected rows are fixed text. A
    // time that the case itself supplied, such as 1100, stays readable.
    if (!c.rowsQuery.isEmpty()) {
        EXPECT_EQ(withClockTimesMasked(run.fixture().rows(c.rowsQuery)), c.rows);
    }
    // The runs for the storage kinds happen at different moments, so unmasked clock times would
    // make equal results look different.
    return {run.recorder().texts(), run.recorder().keyFields(), withClockTimesMasked(run.after())};
}

// Carries two renderings of the same event: for room 30 the text is
// "RoomCreatedEngineEvent[m_roomId=30]" and the key fields are "roomId=30".
ExpectedEvent roomCreated(qint64 roomId)
{
    return {EngineEventType::RoomCreated,
            QStringLiteral("RoomCreatedEngineEvent[m_roomId=%1]").arg(roomId),
            QStringLiteral("roomId=%1").arg(roomId)};
}

ExpectedEvent roomUpdated(qint64 roomId)
{
    return {EngineEventType::RoomUpdated,
            QStringLiteral("RoomUpdatedEngineEvent[m_roomId=%1]").arg(roomId),
            QStringLiteral("roomId=%1").arg(roomId)};
}

// The event text gives only the number of deleted files, while the key fields list their ids. The
// caller passes both and must keep them in step: "{1000, 1001}" goes with 2, "{2000}" with 1.
// Likewise className has to fit type, as nothing here ties them together.
ExpectedEvent deletion(EngineEventType type, const char *className, qint64 roomId,
                       const QString &attachmentIds, int attachmentCount,
                       const QString &usersToNotify)
{
    return {type,
            QStringLiteral("%1[m_roomId=%2, m_deletedAttachmentIds.size()=%3, m_usersToNotify=%4]")
                .arg(QLatin1String(className))
                .arg(roomId)
                .arg(attachmentCount)
                .arg(usersToNotify),
            QStringLiteral("roomId=%1, deletedAttachmentIds=%2, usersToNotify=%3")
                .arg(roomId)
                .arg(attachmentIds, usersToNotify)};
}

UserToRoomRelation member(qint64 userId, qint64 roomId)
{
    return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties());
}

Room publicRoom(qint64 roomId, const char *name)
{
    return Room(roomId, RoomType::Public, QString::fromLatin1(name), RoomProperties(), 8100, 8200);
}

// The text is derived from the id and the last time from the creation time: id 201 created at 3201
// gives "text 201" and 3202.
TextMessage message(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentId,
                    qint64 createdUtcMillis)
{
    return TextMessage(textMessageId, userId, roomId, parentId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId),
                       TextMessageProperties(), createdUtcMillis, createdUtcMillis + 1);
}

// The queries sort by id because SQL promises no row order without ORDER BY, and the rows are
// compared as a list. This one omits the modification time.
const QString kRooms = QStringLiteral(
    "SELECT ROOM_ID, ROOM_TYPE, ROOM_NAME, CREATED_UTC_MILLIS FROM ROOM ORDER BY ROOM_ID");
const QString kMemberships = QStringLiteral(
    "SELECT USER_ID, ROOM_ID FROM USER_TO_ROOM_RELATION ORDER BY ROOM_ID, USER_ID");
const QString kMessages = QStringLiteral(
    "SELECT TEXT_MESSAGE_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY "
    "TEXT_MESSAGE_ID");
const QString kAttachments = QStringLiteral(
    "SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID FROM ATTACHMENT ORDER BY ATTACHMENT_ID");

// The members of the general room before the call. Deleting the room expects this full set in each
// membership event, also in the later ones, so it must not shrink as the members go.
const QString kUsersOfGeneral = QStringLiteral("{1, 2, 3}");

// Refused calls expect no events and name no tables, so one stray write fails them. For private
// rooms this includes ID_COUNTER: the refused cases prove that no id was drawn, while the
// successful one lists that table and gets room 1. The existing pair is users 1 and 2, and the
// case asks for 2 and 1, so the check must not depend on the order of the two.
QList<Case> creationCases()
{
    return {
        {.name = "a public room is created with its members and one event",
         .call =
             [](RoomEngine *rooms) {
                 // The caller chooses the id here, so ID_COUNTER is not among the tables that may
                 // change, unlike for a private room.
                 rooms->createRoom(publicRoom(30, "news"),
                                   {member(kAlice, 30), member(kCarol, 30), member(kDave, 30)});
             },
         .events = {roomCreated(30)},
         .changedTables = {"ROOM", "USER_TO_ROOM_RELATION"},
         .rowsQuery = QStringLiteral("SELECT USER_ID FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = 30 "
                                     "ORDER BY USER_ID"),
         .rows = {"1", "3", "4"}},
        {.name = "a null room is refused",
         .call = [](RoomEngine *rooms) { rooms->createRoom(Room(), {member(kAlice, 0)}); },
         .events = {},
         .log = QStringLiteral("Wrong room argument: \"%1\"").arg(Room().toString())},
        {.name = "a room without members is refused",
         .call = [](RoomEngine *rooms) { rooms->createRoom(publicRoom(30, "news"), {}); },
         .events = {},
         .log = "Wrong userToRoomRelations argument: is empty"},
        {.name = "a taken room id is refused",
         .call =
             [](RoomEngine *rooms) {
                 // User 4 is not a member of room 10. A membership that slipped in despite the
                 // refusal would therefore show up as a new row.
                 rooms->createRoom(publicRoom(kGeneral, "again"), {member(kDave, kGeneral)});
             },
         .events = {},
         .log = "Room already exists with roomId= 10"},
        {.name = "a member who does not exist is refused before the room is written",
         .call =
             [](RoomEngine *rooms) {
                 // The valid member comes first, so an engine that wrote while still checking
                 // would leave the room or user 1 behind.
                 rooms->createRoom(publicRoom(30, "news"),
                                   {member(kAlice, 30), member(kMissing, 30)});
             },
         .events = {},
         .log = "Wrong UserToRoomRelation: user not found by userId: 999"},
        {.name = "a membership of another room is refused",
         .call =
             [](RoomEngine *rooms) {
                 // One entry that names room 31 instead of 30 is enough to refuse the whole call,
                 // although the other entry is right.
                 rooms->createRoom(publicRoom(30, "news"), {member(kAlice, 30), member(kBob, 31)});
             },
         .events = {},
         .log = "Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()"},
        {.name = "a member named twice is refused before the room is written",
         .call =
             [](RoomEngine *rooms) {
                 // The repeated user 1 is separated by user 2, so comparing neighbours alone would
                 // not find the duplicate.
                 rooms->createRoom(publicRoom(30, "news"),
                                   {member(kAlice, 30), member(kBob, 30), member(kAlice, 30)});
             },
         .events = {},
         .log = "Wrong UserToRoomRelation: user listed twice by userId: 1"},
        {.name = "a private room of two users is created with a drawn id",
         .call = [](RoomEngine *rooms) { rooms->createPrivateRoom(kCarol, kDave); },
         .events = {roomCreated(1)},
         .changedTables = {"ID_COUNTER", "ROOM", "USER_TO_ROOM_RELATION"},
         .rowsQuery = QStringLiteral("SELECT R.ROOM_ID, R.ROOM_TYPE, R.ROOM_NAME, "
                                     "R.CREATED_UTC_MILLIS, R.LAST_MODIFIED_UTC_MILLIS, M.USER_ID "
                                     "FROM ROOM R JOIN USER_TO_ROOM_RELATION M USING (ROOM_ID) "
                                     "WHERE R.ROOM_ID = 1 ORDER BY M.USER_ID"),
         .rows = {"1|0|NULL|NOW|NOW|3", "1|0|NULL|NOW|NOW|4"}},
        {.name = "a second private room of the same pair is refused without drawing an id",
         .call = [](RoomEngine *rooms) { rooms->createPrivateRoom(kBob, kAlice); },
         .events = {},
         .log = "Private room already exists"},
        {.name = "a private room with an unknown other user is refused",
         .call = [](RoomEngine *rooms) { rooms->createPrivateRoom(kCarol, kMissing); },
         .events = {},
         .log = "User not found by user-id=999"},
        {.name = "a private room of an unknown first user is refused without drawing an id",
         .call = [](RoomEngine *rooms) { rooms->createPrivateRoom(kMissing, kCarol); },
         .events = {},
         .log = "User not found by user-id=999"},
        {.name = "a private room of a user with himself is refused",
         .call = [](RoomEngine *rooms) { rooms->createPrivateRoom(kDave, kDave); },
         .events = {},
         .log = "Private room of a user with himself refused, userId: 4"},
        {.name = "a room is stored as given, also unchanged",
         .call =
             [](RoomEngine *rooms) {
                 // The query reads all rooms, which also shows that room 20 keeps its values while
                 // room 10 takes the new name.
                 rooms->updateRoom(Room(kGeneral, RoomType::Public, QStringLiteral("lobby"),
                                        RoomProperties(), 1100, 9000));
             },
         .events = {roomUpdated(kGeneral)},
         .changedTables = {"ROOM"},
         .rowsQuery = kRooms,
         .rows = {"10|1|lobby|1100", "20|0|pair|1110"}},
        {.name = "an unknown room is not updated",
         .call =
             [](RoomEngine *rooms) {
                 // The quotation marks in the expected text belong to the message: QDebug writes
                 // them around a streamed QString.
                 rooms->updateRoom(
                     Room(kMissing, RoomType::Public, QStringLiteral("x"), RoomProperties(), 1, 2));
             },
         .events = {},
         .log = "\"Room not found by roomId=999.\""},
    };
}

// Events must come from the inside out: tasks first, then memberships, and the event of the room
// last. Clearing history keeps the members, so it announces no membership changes. In room 10 the
// range 3100 to 3101 takes message 100 and leaves 101, and the range 3102 to 9000 finds nothing,
// which is neither an error nor an event.
QList<Case> deletionCases()
{
    return {
        {.name = "a room goes with its tasks, files, messages and members, then its own event",
         .call = [](RoomEngine *rooms) { rooms->deleteRoom(kGeneral); },
         .events = {uploadDeleted(uploadTask()), downloadDeleted(downloadTask(kReport)),
                    downloadDeleted(downloadTask(kDraft)),
                    membershipDeleted(kAlice, kGeneral, kUsersOfGeneral),
                    membershipDeleted(kBob, kGeneral, kUsersOfGeneral),
                    membershipDeleted(kCarol, kGeneral, kUsersOfGeneral),
                    deletion(EngineEventType::RoomDeleted, "RoomDeletedEngineEvent", kGeneral,
                             "{1000, 1001}", 2, kUsersOfGeneral)},
         .changedTables = {"ROOM", "USER_TO_ROOM_RELATION", "TEXT_MESSAGE", "ATTACHMENT",
                           "ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kMessages,
         .rows = {"200|20|0"}},
        {.name = "an unknown room is not deleted",
         .call = [](RoomEngine *rooms) { rooms->deleteRoom(kMissing); },
         .events = {},
         .log = "\"Room not found by roomId=999.\""},
        {.name = "clearing a range takes the message with its files and tasks",
         .call
         = [](RoomEngine *rooms) { rooms->clearChatHistory(kGeneral, TimeRange(3100, 3101)); },
         .events = {uploadDeleted(uploadTask()), downloadDeleted(downloadTask(kReport)),
                    downloadDeleted(downloadTask(kDraft)),
                    deletion(EngineEventType::ChatHistoryCleared, "ChatHistoryClearedEngineEvent",
                             kGeneral, "{1000, 1001}", 2, kUsersOfGeneral)},
         .changedTables
         = {"TEXT_MESSAGE", "ATTACHMENT", "ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_DOWNLOAD_TASK"},
         .rowsQuery = kMessages,
         .rows = {"101|10|0", "200|20|0"}},
        {.name = "clearing a range without messages does nothing",
         .call
         = [](RoomEngine *rooms) { rooms->clearChatHistory(kGeneral, TimeRange(3102, 9000)); },
         .events = {}},
        {.name = "an unknown room's history is not cleared",
         .call = [](RoomEngine *rooms) { rooms->clearChatHistory(kMissing, kAllTime); },
         .events = {},
         .log = "\"Room not found by roomId=999.\""},
        {.name = "clearing a room leaves the message of another room a reply there points to",
         .call = [](RoomEngine *rooms) { rooms->clearChatHistory(kPair, kAllTime); },
         .events = {deletion(EngineEventType::ChatHistoryCleared, "ChatHistoryClearedEngineEvent",
                             kPair, "{2000}", 1, "{1, 2}")},
         .changedTables = {"TEXT_MESSAGE", "ATTACHMENT"},
         .rowsQuery = kMessages,
         .rows = {"100|10|0", "101|10|0", "201|20|100"},
         .setUp =
             [](Storage *storage) {
                 // Reply 201 lies in room 20 but points to message 100 in room 10. After room 20
                 // is cleared, message 200 is gone, 100 is untouched, and the expected rows still
                 // hold 201 with its parent 100.
                 storage->textMessageDao()->insertTextMessage(
                     message(201, kBob, kPair, kGeneralByAlice, 3201));
             }},
    };
}

TEST(RoomEngineContractTest, EveryOperationAnnouncesExactlyWhatItStored)
{
    const QList<Case> cases = creationCases() + deletionCases();
    for (const Case &c : cases) {
        expectStoragesAgree(c.name, [&](StorageKind kind) { return runCase(c, kind); });
    }
}

} // namespace
