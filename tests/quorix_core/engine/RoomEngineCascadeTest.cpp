/*
 * Deletes rooms, a user and spans of chat history through the engines and checks what is left,
 * what is announced and in which order. Rows are seeded straight through the DAOs, which keeps the
 * seeding out of the recorded events, and the pass is ended before the engine call under test.
 * Afterwards the tables are read with plain SQL, and expectSoundDatabase() looks for broken
 * references and commits. Deletion follows replies down from their parent, whoever wrote them and
 * whichever room they are in, and takes files and transfer tasks along.
 */
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskDao.h"
#include "DiscussionChart.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageImpl.h"
#include "prime/TimeRange.h"

#include <LogCapture.h>

#include <functional>
#include <limits>

using namespace engine_test;

namespace {

// A reply whose parent is gone, in one query.
const QString kOrphanReplies = QStringLiteral(
    "SELECT R.TEXT_MESSAGE_ID FROM TEXT_MESSAGE R WHERE R.PARENT_TEXT_MESSAGE_ID > 0 AND NOT "
    "EXISTS (SELECT 1 FROM TEXT_MESSAGE P WHERE P.TEXT_MESSAGE_ID = R.PARENT_TEXT_MESSAGE_ID)");
// Ordered by id, so that the result can be compared with a literal list. The ids come back as
// strings.
const QString kMessageIds
    = QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID");

// A parentId of 0 or -1 both make a top-level message; a positive one makes a reply. The text and
// the second timestamp follow from the id and the creation time, so no two messages look alike.
TextMessage message(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentId,
                    qint64 createdUtcMillis)
{
    return TextMessage(textMessageId, userId, roomId, parentId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId),
                       TextMessageProperties(), createdUtcMillis, createdUtcMillis + 1);
}

// Everything but the ids is fixed or derived from them, so calling this again with the same
// arguments gives a value equal to the stored one.
Attachment attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
{
    return Attachment(attachmentId, textMessageId, roomId,
                      AttachmentState::ReadyForDownloadFromServerToClient,
                      QStringLiteral("file-%1.bin").arg(attachmentId), 10, QByteArray("sum"),
                      AttachmentProperties(), 6000, 6001);
}

// Called once the users and the room are inserted, since the relation refers to both.
void addMembers(Storage *storage, qint64 roomId, const QList<qint64> &userIds)
{
    for (const qint64 userId : userIds) {
        storage->userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
}

// Five users; public rooms 10 (users 1 to 4) and 11 (2, 3), private rooms 20
// (1, 2) and 21 (3, 4). Every room has top-level messages with replies by
// other members, files on top-level messages and on replies, each file with
// an upload and a download task; every user has a session snapshot.
//
//   room 10: 100 (1) <- 101 (2), 102 (3); 103 (2) <- 104 (4); 105 (4)
//   room 11: 110 (2) <- 111 (3)
//   room 20: 200 (1) <- 201 (2)
//   room 21: 210 (3) <- 211 (4)
//   files:   1000 on 100, 1010 on 101, 1040 on 104, 1100 on 111, 2000 on 200,
//            2010 on 201, 2100 on 210
void populate(Storage *storage)
{
    // The rows go in by dependency: users, then rooms and members, messages, files and at last
    // tasks, so that each one refers to rows already there.
    for (qint64 userId = 1; userId <= 5; ++userId) {
        storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                            QStringLiteral("hash"), UserStatus::Active, false,
                                            UserProperties(), 1000, 1001));
        storage->userSessionSnapshotDao()->insertUserSessionSnapshot(seed::snapshot(
            QStringLiteral("s-%1").arg(userId).toLatin1().constData(), userId, 7000 + userId));
    }
    // The two private rooms have two members each, which is what lets a test look one up by its
    // pair of users.
    const struct
    {
        qint64 roomId;
        RoomType type;
        QList<qint64> members;
    } rooms[] = {
        {10, RoomType::Public, {1, 2, 3, 4}},
        {11, RoomType::Public, {2, 3}},
        {20, RoomType::Private, {1, 2}},
        {21, RoomType::Private, {3, 4}},
    };
    for (const auto &room : rooms) {
        storage->roomDao()->insertRoom(
            Room(room.roomId, room.type, QStringLiteral("r"), RoomProperties(), 1100, 1200));
        addMembers(storage, room.roomId, room.members);
    }
    // Parents stand before their replies. 103 has the parent -1 where the other top-level messages
    // have 0, so that both spellings go through the cascades.
    const TextMessage messages[] = {
        message(100, 1, 10, 0, 3000),   message(101, 2, 10, 100, 3001),
        message(102, 3, 10, 100, 3002), message(103, 2, 10, -1, 3010),
        message(104, 4, 10, 103, 3011), message(105, 4, 10, 0, 3020),
        message(110, 2, 11, 0, 3000),   message(111, 3, 11, 110, 3001),
        message(200, 1, 20, 0, 3000),   message(201, 2, 20, 200, 3001),
        message(210, 3, 21, 0, 3000),   message(211, 4, 21, 210, 3001),
    };
    for (const TextMessage &m : messages) {
        storage->textMessageDao()->insertTextMessage(m);
    }
    const Attachment attachments[] = {
        attachment(1000, 100, 10), attachment(1010, 101, 10), attachment(1040, 104, 10),
        attachment(1100, 111, 11), attachment(2000, 200, 20), attachment(2010, 201, 20),
        attachment(2100, 210, 21),
    };
    for (const Attachment &a : attachments) {
        storage->attachmentDao()->insertAttachment(a);
        // Both tasks are Active, and taskDeletions() relies on that in the text it expects.
        storage->attachmentUploadTaskDao()->insertAttachmentUploadTask(
            AttachmentUploadTask(a.attachmentId(), QStringLiteral("/up/%1").arg(a.attachmentId()),
                                 AttachmentUploadTaskState::Active));
        storage->attachmentDownloadTaskDao()->insertAttachmentDownloadTask(AttachmentDownloadTask(
            a.attachmentId(), QStringLiteral("/down/%1").arg(a.attachmentId()),
            AttachmentDownloadTaskState::Active));
    }
}

// Everything of the other rooms but the transfer tasks, which tests name
// one by one.
QStringList rowsOutsideRoom(EngineFixture &fixture, qint64 roomId)
{
    // Taken before and after a deletion, the two lists must be equal. Users and session snapshots
    // have no room column and are listed whole, so deleting a room may not touch even those of its
    // own members.
    QStringList rows;
    for (const char *sql :
         {"SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID <> %1 ORDER BY 1",
          "SELECT * FROM ATTACHMENT WHERE ROOM_ID <> %1 ORDER BY 1",
          "SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID <> %1 ORDER BY 1, 2",
          "SELECT * FROM ROOM WHERE ROOM_ID <> %1 ORDER BY 1", "SELECT * FROM USER ORDER BY 1",
          "SELECT * FROM USER_SESSION_SNAPSHOT ORDER BY 1"}) {
        const QString text = QString::fromLatin1(sql);
        // Two of the queries have no placeholder, and QString::arg() prints a warning when it
        // finds none to fill.
        rows += fixture.rows(text.contains(QLatin1String("%1")) ? text.arg(roomId) : text);
    }
    return rows;
}

// The deletion of both tasks of each file: uploads first, then downloads.
QStringList taskDeletions(const QList<qint64> &attachmentIds)
{
    // The key text is the same for an upload and a download task, so the list of ids simply
    // appears twice: {2000, 2010} gives 2000, 2010, 2000, 2010.
    QStringList keys;
    for (int pass = 0; pass < 2; ++pass) {
        for (const qint64 id : attachmentIds) {
            keys.append(QStringLiteral("attachmentId=%1, state=Active").arg(id));
        }
    }
    return keys;
}

QStringList taskRows(EngineFixture &fixture, const char *table)
{
    // The table name is put into the text because SQL does not take a table name as a bound value.
    return fixture.rows(
        QStringLiteral("SELECT ATTACHMENT_ID FROM %1 ORDER BY 1").arg(QLatin1String(table)));
}

void expectSoundDatabase(EngineFixture &fixture)
{
    EXPECT_EQ(fixture.rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    EXPECT_EQ(fixture.rows(kOrphanReplies), QStringList()) << "a reply outlived its parent";
    // Commits as well as checks, so this belongs after the engine call under test; whatever is
    // read later is the committed state.
    EXPECT_TRUE(fixture.finishPass()) << "the pass was not committed";
}

class RoomEngineCascadeTest : public testing::TestWithParam<StorageKind>
{
};

TEST_P(RoomEngineCascadeTest, DeletingAPublicRoomLeavesNothingOfItAndNothingElseChanges)
{
    EngineFixture fixture(GetParam());
    populate(fixture.storage());
    ASSERT_TRUE(fixture.finishPass());
    // Read before the recorder and the deletion start; the same query afterwards must give the
    // same rows.
    const QStringList outside = rowsOutsideRoom(fixture, 10);
    EventRecorder recorder(fixture.engine());
    LogCapture log;

    fixture.engine()->roomEngine()->deleteRoom(10);

    const QString users = QStringLiteral("{1, 2, 3, 4}");
    // The order is part of the check: first the file tasks, then one event for each member leaving
    // the room, and the room itself last. Each of the member events names all four users,
    // including those whose membership has already been announced as gone.
    QStringList expected = taskDeletions({1000, 1010, 1040});
    for (const qint64 userId : {1, 2, 3, 4}) {
        expected.append(
            QStringLiteral("userId=%1, roomId=10, usersToNotify=%2").arg(userId).arg(users));
    }
    expected.append(QStringLiteral("roomId=10, deletedAttachmentIds={1000, 1010, 1040}, "
                                   "usersToNotify=%1")
                        .arg(users));
    EXPECT_EQ(recorder.keyFields(), expected);
    // The key fields of a cleared history read the same as those of a deleted room, so the type is
    // checked too.
    EXPECT_EQ(recorder.types().last(), EngineEventType::RoomDeleted);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
    EXPECT_TRUE(log.contains(QStringLiteral("Room deleted successfully:")));
    expectSoundDatabase(fixture);
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TEXT_MESSAGE WHERE ROOM_ID = 10")),
              QStringList {"0"});
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT COUNT(*) FROM ROOM WHERE ROOM_ID = 10")),
              QStringList {"0"});
    EXPECT_EQ(rowsOutsideRoom(fixture, 10), outside);
    // The tasks of the other rooms' files are the only ones left.
    const QStringList left = {"1100", "2000", "2010", "2100"};
    // 1100, 2000, 2010 and 2100 belong to rooms 11, 20 and 21. rowsOutsideRoom() leaves the tasks
    // out, so they are compared here.
    EXPECT_EQ(taskRows(fixture, "ATTACHMENT_UPLOAD_TASK"), left);
    EXPECT_EQ(taskRows(fixture, "ATTACHMENT_DOWNLOAD_TASK"), left);
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY 1")),
              (QStringList {"110", "111", "200", "201", "210", "211"}));
}

TEST_P(RoomEngineCascadeTest, DeletingAPrivateRoomTellsBothMembers)
{
    EngineFixture fixture(GetParam());
    populate(fixture.storage());
    ASSERT_TRUE(fixture.finishPass());
    const QStringList outside = rowsOutsideRoom(fixture, 20);
    EventRecorder recorder(fixture.engine());

    fixture.engine()->roomEngine()->deleteRoom(20);

    // The same order as for a public room: the tasks of both files, the two members, then the
    // room.
    QStringList expected = taskDeletions({2000, 2010});
    expected += {"userId=1, roomId=20, usersToNotify={1, 2}",
                 "userId=2, roomId=20, usersToNotify={1, 2}",
                 "roomId=20, deletedAttachmentIds={2000, 2010}, usersToNotify={1, 2}"};
    EXPECT_EQ(recorder.keyFields(), expected);
    expectSoundDatabase(fixture);
    // Asked through the engine and not by SQL, so a cached room that survived the deletion would
    // be found here.
    EXPECT_TRUE(fixture.engine()->roomEngine()->findPrivateRoom(1, 2).isNull());
    EXPECT_FALSE(fixture.engine()->roomEngine()->privateRoomExists(1, 2));
    EXPECT_EQ(rowsOutsideRoom(fixture, 20), outside);
    EXPECT_EQ(fixture.rows(kMessageIds),
              (QStringList {"100", "101", "102", "103", "104", "105", "110", "111", "210", "211"}));
}

TEST_P(RoomEngineCascadeTest, ClearingHistoryTakesTopLevelMessagesWithTheRepliesOthersWrote)
{
    EngineFixture fixture(GetParam());
    populate(fixture.storage());
    ASSERT_TRUE(fixture.finishPass());
    const QStringList outside = rowsOutsideRoom(fixture, 10);
    EventRecorder recorder(fixture.engine());
    LogCapture log;

    // 100 and 103 (a parent of -1) with their replies; 105 was created at
    // the end of the range and stays.
    fixture.engine()->roomEngine()->clearChatHistory(10, TimeRange(3000, 3020));

    // Unlike the deletion of the room, there are no events for members, since nobody leaves: the
    // tasks go first and a single event for the history follows.
    QStringList expected = taskDeletions({1000, 1010, 1040});
    expected.append(
        "roomId=10, deletedAttachmentIds={1000, 1010, 1040}, usersToNotify={1, 2, 3, 4}");
    EXPECT_EQ(recorder.keyFields(), expected);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
    EXPECT_TRUE(log.contains(QStringLiteral("Start clearing chat history in:")));
    expectSoundDatabase(fixture);
    EXPECT_EQ(fixture.rows(kMessageIds),
              (QStringList {"105", "110", "111", "200", "201", "210", "211"}));
    EXPECT_EQ(rowsOutsideRoom(fixture, 10), outside);
    // Members and the room itself stay.
    EXPECT_EQ(fixture.engine()->roomEngine()->selectRoomsByUserId(4).roomIds(),
              (QList<qint64> {10, 21}));
}

// Older data may hold replies in another room than their parent: 120 in room
// 11 answers 100 of room 10 and carries file 1200; 121 answers 120 in its own
// room, 220 in room 21 answers 120 from yet another room.
void addRepliesInOtherRooms(Storage *storage)
{
    // Listed with the parent first, because the chain builds on itself: 100 is answered by 120,
    // and 120 by both 121 and 220. Removing 100 therefore has to reach two levels down and into
    // two other rooms.
    for (const TextMessage &m : {message(120, 2, 11, 100, 3100), message(121, 3, 11, 120, 3101),
                                 message(220, 3, 21, 120, 3102)}) {
        storage->textMessageDao()->insertTextMessage(m);
    }
    const Attachment file = attachment(1200, 120, 11);
    storage->attachmentDao()->insertAttachment(file);
    storage->attachmentUploadTaskDao()->insertAttachmentUploadTask(AttachmentUploadTask(
        file.attachmentId(), QStringLiteral("/up/1200"), AttachmentUploadTaskState::Active));
    storage->attachmentDownloadTaskDao()->insertAttachmentDownloadTask(AttachmentDownloadTask(
        file.attachmentId(), QStringLiteral("/down/1200"), AttachmentDownloadTaskState::Active));
}

TEST_P(RoomEngineCascadeTest, RepliesInOtherRoomsGoWithTheMessageTheyAnswer)
{
    struct Case
    {
        const char *name;
        // The one step that differs between the cases; the seeding before it and the checks after
        // it are shared.
        std::function<void(Engine *)> cascade;
    };
    // Together they form a range that holds the creation time of every seeded message, so clearing
    // with it takes all of room 10.
    const qint64 min = std::numeric_limits<qint64>::min();
    const qint64 max = std::numeric_limits<qint64>::max();
    // The last case reaches the chain through the author: user 1 wrote 100, while 120, 121 and 220
    // are by users 2 and 3. Those can only go because of the message they answer.
    const Case cases[] = {
        {"room deleted", [](Engine *engine) { engine->roomEngine()->deleteRoom(10); }},
        {"history cleared",
         [=](Engine *engine) { engine->roomEngine()->clearChatHistory(10, TimeRange(min, max)); }},
        {"author of the parent deleted",
         [](Engine *engine) { engine->userEngine()->deleteUser(1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case destroys its data, so it gets a database of its own.
        EngineFixture fixture(GetParam());
        populate(fixture.storage());
        addRepliesInOtherRooms(fixture.storage());
        ASSERT_TRUE(fixture.finishPass());
        EventRecorder recorder(fixture.engine());
        LogCapture log;

        c.cascade(fixture.engine());

        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
        expectSoundDatabase(fixture);
        const QStringList left = fixture.rows(kMessageIds);
        // 120 goes with its parent in room 10; 121 and 220 go because 120 does.
        for (const char *gone : {"120", "121", "220"}) {
            EXPECT_FALSE(left.contains(QLatin1String(gone))) << gone;
        }
        // The rest of the other rooms stays.
        for (const char *kept : {"110", "111", "210", "211"}) {
            EXPECT_TRUE(left.contains(QLatin1String(kept))) << kept;
        }
        EXPECT_TRUE(
            fixture.rows(QStringLiteral("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = 1200"))
                .isEmpty());
        // File 1200 belongs to room 11, so its tasks have to be found through the deleted reply
        // and not through room 10.
        EXPECT_FALSE(taskRows(fixture, "ATTACHMENT_UPLOAD_TASK").contains(QStringLiteral("1200")));
        EXPECT_FALSE(
            taskRows(fixture, "ATTACHMENT_DOWNLOAD_TASK").contains(QStringLiteral("1200")));
        // Each announced to its own room.
        EXPECT_EQ(recorder.types().count(EngineEventType::TextMessageDeleted), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Storages, RoomEngineCascadeTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

// Room 30 (users 1 and 2), whose creation times do not grow with the ids:
//
//   301 t=5000            <- 304 (t=6000)
//   302 t=1000 parent -1  <- 305 (t=1500), file 3050
//   303 t=3000            <- 307 (t=9000)
//   306 t=2000 parent -1
//   308 t=4000, file 3080
struct RangeCase
{
    const char *name;
    TimeRange range;
    // In ascending order, as kMessageIds returns them.
    QStringList leftIds;
    // Empty when nothing is deleted and no event is due.
    QString event;
};

// Ids and times run against each other on purpose: 302 is the oldest message and 301 the youngest
// top-level one. A deletion that took the ids from the first to the last match would hit the wrong
// rows.
void populateRange(Storage *storage)
{
    for (qint64 userId = 1; userId <= 2; ++userId) {
        storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                            QStringLiteral("hash"), UserStatus::Active, false,
                                            UserProperties(), 1000, 1001));
    }
    storage->roomDao()->insertRoom(
        Room(30, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1100, 1200));
    addMembers(storage, 30, {1, 2});
    // Replies come after their parents in the list, and two of them, 304 and 307, are younger than
    // all the top-level messages.
    for (const TextMessage &m : {message(301, 1, 30, 0, 5000), message(302, 1, 30, -1, 1000),
                                 message(303, 1, 30, 0, 3000), message(304, 2, 30, 301, 6000),
                                 message(305, 2, 30, 302, 1500), message(306, 2, 30, -1, 2000),
                                 message(307, 2, 30, 303, 9000), message(308, 1, 30, 0, 4000)}) {
        storage->textMessageDao()->insertTextMessage(m);
    }
    // No transfer tasks are added, so a clearing announces nothing but itself and one expected
    // string is enough for each case. 3050 hangs on a reply, 3080 on a top-level message.
    storage->attachmentDao()->insertAttachment(attachment(3050, 305, 30));
    storage->attachmentDao()->insertAttachment(attachment(3080, 308, 30));
}

TEST(RoomEngineClearChatHistoryTest, DeletesByCreationTimeNotByIdSpan)
{
    const qint64 min = std::numeric_limits<qint64>::min();
    const qint64 max = std::numeric_limits<qint64>::max();
    const QStringList all = {"301", "302", "303", "304", "305", "306", "307", "308"};
    // The cases fill in the file ids; the room and the users stay the same.
    const QString event
        = QStringLiteral("roomId=30, deletedAttachmentIds=%1, usersToNotify={1, 2}");
    // A range takes in its start but not its end, and only top-level messages are matched against
    // it. 1000 to 2500 matches 302 and 306, and 305 goes with 302. 3000 to 5000 matches 303 and
    // 308 and takes reply 307 along in spite of its time of 9000, while 301, created at 5000,
    // stays. From 5001 on there are just the replies 304 and 307, and since their parents are not
    // matched, nothing goes.
    const RangeCase cases[] = {
        {"before every message", TimeRange(0, 1000), all, {}},
        // The ids of 302 and 306 span 303, created outside the range.
        {"inside, around a later message's id",
         TimeRange(1000, 2500),
         {"301", "303", "304", "307", "308"},
         event.arg("{3050}")},
        {"the end is not part of the range",
         TimeRange(3000, 5000),
         {"301", "302", "304", "305", "306"},
         event.arg("{3080}")},
        {"after every message", TimeRange(5001, max), all, {}},
        {"empty", TimeRange(3000, 3000), all, {}},
        {"reversed", TimeRange(5000, 1000), all, {}},
        {"open", TimeRange(min, max), {}, event.arg("{3050, 3080}")},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const StorageKind kind : storageKinds()) {
            SCOPED_TRACE(storageKindText(kind).toStdString());
            EngineFixture fixture(kind);
            populateRange(fixture.storage());
            ASSERT_TRUE(fixture.finishPass());
            // The whole database, for the cases that must change nothing: an empty or reversed
            // range may not leave even a side effect.
            const QStringList before = fixture.dump();
            EventRecorder recorder(fixture.engine());

            fixture.engine()->roomEngine()->clearChatHistory(30, c.range);

            EXPECT_EQ(fixture.rows(kMessageIds), c.leftIds);
            // No expected text means no event at all, not an event with an empty file list.
            EXPECT_EQ(recorder.keyFields(),
                      c.event.isEmpty() ? QStringList() : QStringList {c.event});
            if (c.event.isEmpty()) {
                EXPECT_EQ(fixture.dump(), before);
            }
            expectSoundDatabase(fixture);
            // The engine answers from what is left, the cache included.
            EXPECT_EQ(fixture.storage()->textMessageDao()->discussionChartByRoomId(30),
                      fixture.storageImpl()->textMessageDao()->discussionChartByRoomId(30));
        }
    }
}

} // namespace

namespace {

// A stretch goes in one statement only while the storage holds exactly the
// ids the chart named in it: a message that arrives in between (here while
// the file tasks go, before any message does) is no part of the clearing.
TEST(RoomEngineClearChatHistoryTest, AStretchWithAnIdTheChartDidNotKnowGoesOneByOne)
{
    for (const StorageKind kind : storageKinds()) {
        SCOPED_TRACE(storageKindText(kind).toStdString());
        EngineFixture fixture(kind);
        Storage *storage = fixture.storage();
        storage->userDao()->insertUser(User(1, QStringLiteral("user1"), QStringLiteral("hash"),
                                            UserStatus::Active, false, UserProperties(), 1000,
                                            1001));
        storage->roomDao()->insertRoom(
            Room(40, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1100, 1200));
        addMembers(storage, 40, {1});
        // Ids 1 to 400 but 100, created at their id.
        for (qint64 id = 1; id <= 400; ++id) {
            // The gap at 100 lies well inside the ids that will be cleared, so the late message
            // lands in the middle of a stretch.
            if (id != 100) {
                storage->textMessageDao()->insertTextMessage(message(id, 1, 40, 0, id));
            }
        }
        storage->attachmentDao()->insertAttachment(attachment(4120, 120, 40));
        // The task is what makes the timing work: its deletion is announced before any message
        // goes, and that event is the moment at which the new message is inserted.
        storage->attachmentUploadTaskDao()->insertAttachmentUploadTask(AttachmentUploadTask(
            4120, QStringLiteral("/up/4120"), AttachmentUploadTaskState::Active));
        ASSERT_TRUE(fixture.finishPass());
        bool arrived = false;
        // Sender and receiver live in the same thread, so the handler runs directly, in the middle
        // of clearChatHistory() and not after it.
        QObject::connect(
            fixture.engine(), &Engine::engineEvent, fixture.engine(), [&](const EngineEvent &) {
                // Later events arrive here too, the one for the cleared history among them.
                // Without the flag they would insert id 100 again.
                if (!arrived) {
                    arrived = true;
                    // Its id is inside the stretch, but its time of 100000 is far past the end of
                    // the range at 350, so it has to stay.
                    storage->textMessageDao()->insertTextMessage(message(100, 1, 40, 0, 100000));
                }
            });

        fixture.engine()->roomEngine()->clearChatHistory(40, TimeRange(1, 350));

        // If no event came, message 100 was never inserted and the checks below would say nothing
        // about a late arrival.
        ASSERT_TRUE(arrived);
        QStringList left {QStringLiteral("100")};
        // Starts at 350 because that message was created at 350, the excluded end of the range. It
        // replies to nothing here, so nothing else takes it along.
        for (qint64 id = 350; id <= 400; ++id) {
            left.append(QString::number(id));
        }
        EXPECT_EQ(fixture.rows(kMessageIds), left);
        expectSoundDatabase(fixture);
    }
}

// Long stretches of a room's ids go in one statement; the stretch must
// still leave alone what lies between its messages in time but not in ids.
TEST(RoomEngineClearChatHistoryTest, LongStretchesGoWholeAndLeaveTheirNeighbours)
{
    for (const StorageKind kind : storageKinds()) {
        SCOPED_TRACE(storageKindText(kind).toStdString());
        EngineFixture fixture(kind);
        Storage *storage = fixture.storage();
        storage->userDao()->insertUser(User(1, QStringLiteral("user1"), QStringLiteral("hash"),
                                            UserStatus::Active, false, UserProperties(), 1000,
                                            1001));
        storage->roomDao()->insertRoom(
            Room(40, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1100, 1200));
        addMembers(storage, 40, {1});
        // Ids 1 to 400 created at their id, but 152 and 153 late; every
        // fifth message replies to the one before; files on 120 and 152.
        for (qint64 id = 1; id <= 400; ++id) {
            // A time of 900 puts 152 and 153 outside the range while their ids sit between
            // messages that go, which splits the ids into two stretches.
            const qint64 created = (id == 152 || id == 153) ? 900 : id;
            // 5 replies to 4, 155 to 154 and 350 to 349. 152 and 153 are neither replies nor
            // parents, so no cascade can reach them.
            storage->textMessageDao()->insertTextMessage(
                message(id, 1, 40, id % 5 == 0 ? id - 1 : 0, created));
        }
        // One file on each side of the decision: 120 goes and its file has to be named in the
        // event, 152 stays and keeps its file.
        storage->attachmentDao()->insertAttachment(attachment(4120, 120, 40));
        storage->attachmentDao()->insertAttachment(attachment(4152, 152, 40));
        ASSERT_TRUE(fixture.finishPass());
        EventRecorder recorder(fixture.engine());

        fixture.engine()->roomEngine()->clearChatHistory(40, TimeRange(1, 350));

        QStringList left;
        for (qint64 id = 350; id <= 400; ++id) {
            left.append(QString::number(id));
        }
        // Two stretches, 1 to 151 and 154 to 350; 350 replies to 349 and
        // goes with it whatever its own time.
        left.removeOne(QStringLiteral("350"));
        // Prepended in reverse, which gives 152, 153, 351 and so on up to 400, the ascending order
        // of the query.
        left.prepend(QStringLiteral("153"));
        left.prepend(QStringLiteral("152"));
        EXPECT_EQ(fixture.rows(kMessageIds), left);
        // The two stretches make one clearing, so a single event is due. The files have no tasks
        // that could add others.
        EXPECT_EQ(recorder.keyFields(),
                  QStringList {"roomId=40, deletedAttachmentIds={4120}, usersToNotify={1}"});
        expectSoundDatabase(fixture);
        // Read through the engine, so the file must have survived in the cache as well as in the
        // table.
        EXPECT_EQ(fixture.engine()->attachmentEngine()->findAttachmentByAttachmentId(4152),
                  attachment(4152, 152, 40));
    }
}

} // namespace
