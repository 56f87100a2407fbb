/*
 * Deletes users from a seeded database and checks the events, the log and the rows that remain. A
 * deletion is reached in three ways: straight through deleteUser, through a DeletionInProgress
 * status that a timer acts on a second later, and through a start that finds this status left
 * behind. The tests seed through the storage first and attach the recorder afterwards, so that it
 * holds the events of the step under test and not those of the seeding. The kill test runs this
 * same binary again as a child, passing the database path in an environment variable and waiting
 * for a line on its output.
 */
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "EngineImpl.h"
#include "Storage.h"
#include "StorageTestSupport.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "impl/StorageImpl.h"

#include <LogCapture.h>
#include <WaitUntil.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>

using namespace engine_test;
using namespace engine_test::seed;

namespace {

// The delay is a second; a precise timer may fire a little early, never
// much.
constexpr qint64 kEarliestDeletionMillis = 950;
// Set by the parent and read by the child, so both sides must go through this one constant. The
// child fails at once when the variable is missing.
constexpr const char *kChildDatabaseVariable = "QUORIX_USER_DELETION_CHILD_DATABASE";

// Text and times follow the id: message 102 reads "reply 102" and has the times 3102 and 4102. The
// parent id must be above 0, because kOrphanedReplies takes 0 to mean a message without a parent.
TextMessage reply(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentId)
{
    return TextMessage(textMessageId, userId, roomId, parentId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QStringLiteral("reply %1").arg(textMessageId),
                       TextMessageProperties(), 3000 + textMessageId, 4000 + textMessageId);
}

// Name and times follow the id here too: file 1002 is "file-1002" with the times 7102 and 7202.
Attachment fileOn(qint64 attachmentId, qint64 textMessageId, qint64 roomId)
{
    return Attachment(attachmentId, textMessageId, roomId,
                      AttachmentState::ReadyForDownloadFromServerToClient,
                      QStringLiteral("file-%1").arg(attachmentId), 3, QByteArray("abc"),
                      AttachmentProperties(), 6100 + attachmentId, 6200 + attachmentId);
}

// Rebuilds the user with another status and moves the modification time on by 1. Two results made
// from the same user therefore carry the same time.
User withStatus(User user, UserStatus status)
{
    return User(user.userId(), user.userName(), user.passwordHash(), status, user.isAdmin(),
                user.properties(), user.createdUtcMillis(), user.lastModifiedUtcMillis() + 1);
}

// The seed, and discussions under it: replies by others under alice's
// messages in both rooms, with files and a task, replies under bob's
// message by alice and by carol, and a discussion alice has no part in.
void writeDiscussions(Storage *storage)
{
    // Must come first: the replies below name seeded messages as their parents and seeded users as
    // their authors.
    seed::write(storage);
    TextMessageDao *messages = storage->textMessageDao();
    AttachmentDao *attachments = storage->attachmentDao();
    // Another user's reply under alice's message. It has to go with its parent, and its file 1002
    // and the paused task have to go with it.
    messages->insertTextMessage(reply(102, kBob, kGeneral, kGeneralByAlice));
    attachments->insertAttachment(fileOn(1002, 102, kGeneral));
    storage->attachmentUploadTaskDao()->insertAttachmentUploadTask(AttachmentUploadTask(
        1002, QStringLiteral("/uploads/1002"), AttachmentUploadTaskState::Paused));
    // Under bob's message, carol's 103 must survive alice's deletion, while alice's own 104 goes
    // along with file 1004.
    messages->insertTextMessage(reply(103, kCarol, kGeneral, kGeneralByBob));
    messages->insertTextMessage(reply(104, kAlice, kGeneral, kGeneralByBob));
    attachments->insertAttachment(fileOn(1004, 104, kGeneral));
    messages->insertTextMessage(TextMessage(105, kCarol, kGeneral, 0, TextMessageType::Regular,
                                            TextMarkupType::TextPlain, QStringLiteral("own"),
                                            TextMessageProperties(), 3105, 4105));
    // Bob's reply to carol's 105. Neither author is alice, so both messages must stay.
    messages->insertTextMessage(reply(106, kBob, kGeneral, 105));
    // The same pattern in the room that is deleted as a whole when alice leaves it.
    messages->insertTextMessage(reply(201, kBob, kPair, kPairByAlice));
    attachments->insertAttachment(fileOn(2001, 201, kPair));
    storage->userPictureDao()->insertUserPicture(
        UserPicture(kAlice, "picture", UserPictureProperties(), 10, 20));
}

// The left join keeps a reply whose parent row is gone and fills the parent's columns with NULL,
// which is what the last condition picks out. Without the test for an id above 0, a top-level
// message such as 105 would be reported as an orphan.
const QString kOrphanedReplies
    = QStringLiteral("SELECT r.TEXT_MESSAGE_ID FROM TEXT_MESSAGE r LEFT JOIN TEXT_MESSAGE p "
                     "ON p.TEXT_MESSAGE_ID = r.PARENT_TEXT_MESSAGE_ID "
                     "WHERE r.PARENT_TEXT_MESSAGE_ID > 0 AND p.TEXT_MESSAGE_ID IS NULL");

// The parameter selects the storage for the fixture. The expected ids and events are the same for
// each kind.
class UserDeletionTest : public testing::TestWithParam<StorageKind>
{
};

TEST_P(UserDeletionTest, LeavesNoReplyNoSessionAndNoDanglingKey)
{
    EngineFixture fixture(GetParam());
    writeDiscussions(fixture.storage());
    // Commits the seed, so that the second finishPass further down has the deletion to commit.
    ASSERT_TRUE(fixture.finishPass());
    EventRecorder recorder(fixture.engine());
    LogCapture log;

    fixture.engine()->userEngine()->deleteUser(kAlice);

    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
    // The order matters: upload tasks, download tasks, room 20 with both its memberships, alice's
    // membership in room 10, her picture, and last the user. Room 20 has two members and goes
    // entirely, while room 10 has three and stays. The room's event lists no files, since 2000 and
    // 2001 are reported by the user's event instead.
    EXPECT_EQ(recorder.keyFields(),
              (QStringList {
                  "attachmentId=1000, state=Active",
                  "attachmentId=1002, state=Paused",
                  "attachmentId=1000, state=Completed",
                  "attachmentId=1001, state=Active",
                  "userId=1, roomId=20, usersToNotify={1, 2}",
                  "userId=2, roomId=20, usersToNotify={1, 2}",
                  "roomId=20, deletedAttachmentIds={}, usersToNotify={1, 2}",
                  "userId=1, roomId=10, usersToNotify={1, 2, 3}",
                  "userId=1",
                  "userId=1, deletedAttachmentIds={1000, 1001, 1002, 1004, 2000, 2001}, "
                  "usersToNotify={1, 2, 3}",
              }));
    // The key fields do not say which type an event has, so the type of the last one is checked
    // separately.
    EXPECT_EQ(recorder.types().constLast(), EngineEventType::UserDeleted);
    // The cascade's messages and files go without events of their own.
    for (const EngineEventType type : recorder.types()) {
        EXPECT_NE(type, EngineEventType::TextMessageDeleted);
        EXPECT_NE(type, EngineEventType::AttachmentDeleted);
    }

    ASSERT_TRUE(fixture.finishPass()) << "the deletion did not commit";
    // SQLite returns one row here for each broken foreign key, so an empty result means that none
    // is left dangling.
    EXPECT_EQ(fixture.rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    EXPECT_EQ(fixture.rows(kOrphanedReplies), QStringList());
    // Bob's 101 keeps carol's reply 103 but loses alice's 104, and 105 and 106 are untouched.
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE "
                                          "ORDER BY TEXT_MESSAGE_ID")),
              (QStringList {"101", "103", "105", "106"}));
    // The files sat on alice's messages or on replies under them, so the table ends up empty.
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT ATTACHMENT_ID FROM ATTACHMENT")), QStringList());
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT USER_ID FROM USER_SESSION_SNAPSHOT")),
              QStringList {"2"});
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT USER_ID FROM USER ORDER BY USER_ID")),
              (QStringList {"2", "3", "4"}));

    // What was committed is what a fresh engine reads.
    fixture.restart();
    EXPECT_TRUE(fixture.engine()->userEngine()->findUserByUserId(kAlice).isNull());
    EXPECT_EQ(fixture.rows(kOrphanedReplies), QStringList());
}

TEST_P(UserDeletionTest, DeletesASecondAfterTheStatusInALaterPass)
{
    EngineFixture fixture(GetParam());
    seed::write(fixture.storage());
    ASSERT_TRUE(fixture.finishPass());
    EventRecorder recorder(fixture.engine());
    LogCapture log;
    UserEngine *users = fixture.engine()->userEngine();
    QElapsedTimer clock;
    // Started before the update, so the measured time covers the whole delay of the timer.
    clock.start();

    users->updateUser(withStatus(users->findUserByUserId(kBob), UserStatus::DeletionInProgress));

    // Checked before the wait: updateUser itself announces the update and nothing else, and the
    // deletion follows later.
    ASSERT_EQ(recorder.types(), QList<EngineEventType> {EngineEventType::UserUpdated});
    ASSERT_TRUE(
        waitUntil([&] { return recorder.types().contains(EngineEventType::UserDeleted); }, 10000));
    EXPECT_GE(clock.elapsed(), kEarliestDeletionMillis);
    // mid(1) skips the UserUpdated event. File 2000 is on alice's message, so the event of room 20
    // reports it and bob's own list stays empty, the reverse of alice's deletion above.
    EXPECT_EQ(recorder.keyFields().mid(1),
              (QStringList {
                  "userId=1, roomId=20, usersToNotify={1, 2}",
                  "userId=2, roomId=20, usersToNotify={1, 2}",
                  "roomId=20, deletedAttachmentIds={2000}, usersToNotify={1, 2}",
                  "userId=2, roomId=10, usersToNotify={1, 2, 3}",
                  "userId=2",
                  "userId=2, deletedAttachmentIds={}, usersToNotify={1, 2, 3}",
              }));
    ASSERT_TRUE(fixture.finishPass());
    EXPECT_EQ(fixture.rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT USER_ID FROM USER_SESSION_SNAPSHOT")),
              QStringList {"1"});
    // Within the engine's first second its start-up sweep runs too; it
    // must leave the user to the timer of the update.
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() > 1500; }, 10000));
    // deleteUser writes a critical line for a user it cannot find, so a second attempt on bob
    // through it would show up here.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
}

TEST_P(UserDeletionTest, AStatusSetBackWithinTheSecondCancelsTheDeletion)
{
    EngineFixture fixture(GetParam());
    seed::write(fixture.storage());
    UserEngine *users = fixture.engine()->userEngine();
    const User bob = users->findUserByUserId(kBob);
    EventRecorder recorder(fixture.engine());
    LogCapture log;

    users->updateUser(withStatus(bob, UserStatus::DeletionInProgress));
    // Built from the copy read before the first update, which is harmless here because withStatus
    // replaces the status in any case.
    users->updateUser(withStatus(bob, UserStatus::Suspended));

    // The timer still fires and finds the status changed.
    ASSERT_TRUE(waitUntil(
        [&] {
            return !log.messages(QtDebugMsg)
                        .filter(QStringLiteral("User deletion cancelled:"))
                        .isEmpty();
        },
        10000));
    // Looked at once the cancellation has been logged, when the timer has already fired. A
    // deletion would have added further events.
    EXPECT_EQ(
        recorder.types(),
        (QList<EngineEventType> {EngineEventType::UserUpdated, EngineEventType::UserUpdated}));
    EXPECT_EQ(users->findUserByUserId(kBob).status(), UserStatus::Suspended);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
}

// A process stopped within the second leaves the status behind; the next
// one deletes the user a second after its start.
TEST_P(UserDeletionTest, AUserLeftInDeletionByAKilledProcessIsDeletedAfterTheNextStart)
{
    EngineFixture fixture(GetParam());
    seed::write(fixture.storage());
    ASSERT_TRUE(fixture.finishPass());
    // Ends the engine of this process, so that the child works on the database file alone.
    fixture.stop();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildDatabaseVariable), fixture.databaseFilePathName());
    child.setProcessEnvironment(environment);
    // The child's error output goes to the test's own, while its standard output stays readable
    // for the marker.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The filter limits the child to one test, and the second flag is needed because gtest skips
    // names that begin with DISABLED_.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=UserDeletionChild.DISABLED_MarksBobAndStops"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    // The marker may arrive in pieces or behind gtest's own lines, so the output is collected
    // until it holds the full line. The wait returns false after 30 seconds without output or when
    // the child ends, and the check below then prints what came.
    while (!output.contains("marked\n") && child.waitForReadyRead(30000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("marked\n")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(30000));
    // SIGKILL cannot be handled, so the child had no chance to shut down in order. A normal exit
    // here would mean that it ended by itself.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    {
        // Confirms that the child's status reached the file, as otherwise the next start would
        // have nothing to find. The inner scope closes this connection before the fixture opens
        // the database again.
        storage_test::DirectConnection db(fixture.databaseFilePathName());
        ASSERT_EQ(db.column(QStringLiteral("SELECT ACCOUNT_STATUS FROM USER WHERE USER_ID = 2")),
                  QStringList {"2"});
    }

    QElapsedTimer clock;
    clock.start();
    // The recorder can be attached after the start without missing anything, because the deletion
    // is due a second later.
    fixture.start();
    EventRecorder recorder(fixture.engine());
    ASSERT_TRUE(
        waitUntil([&] { return recorder.types().contains(EngineEventType::UserDeleted); }, 10000));
    EXPECT_GE(clock.elapsed(), kEarliestDeletionMillis);
    EXPECT_EQ(recorder.keyFields().constLast(),
              "userId=2, deletedAttachmentIds={}, usersToNotify={1, 2, 3}");
    ASSERT_TRUE(fixture.finishPass());
    EXPECT_EQ(fixture.rows(QStringLiteral("SELECT USER_ID FROM USER ORDER BY USER_ID")),
              (QStringList {"1", "3", "4"}));
}

INSTANTIATE_TEST_SUITE_P(Storages, UserDeletionTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

// Runs only as the child of the test above: sets bob's status, commits
// it, says so and then stops serving events, so that its deletion timer
// can never fire before the parent kills it.
TEST(UserDeletionChild, DISABLED_MarksBobAndStops)
{
    const QString path = qEnvironmentVariable(kChildDatabaseVariable);
    ASSERT_FALSE(path.isEmpty());
    engine_impl::EngineImpl engine(new StorageImpl(path), nullptr);
    UserEngine *users = engine.userEngine();
    users->updateUser(withStatus(users->findUserByUserId(kBob), UserStatus::DeletionInProgress));
    // The commit has to precede the marker: the parent kills the process as soon as it reads the
    // line, and an open transaction would be lost.
    ASSERT_TRUE(storage_test::finishPass(path));
    std::fputs("marked\n", stdout);
    // Standard output is a pipe here and therefore buffered. Without the flush the parent would
    // wait in vain for the line.
    std::fflush(stdout);
    // Blocks the thread, so no timer event is delivered. The limit also ends the child if its
    // parent is gone.
    QThread::sleep(60);
}

} // namespace
