#include <gtest/gtest.h>

#include "CreatePublicRoomRequest.h"
#include "CreatePublicRoomResponse.h"
#include "CreateTextMessageRequest.h"
#include "CreateTextMessageResponse.h"
#include "LogCapture.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "RequestWorld.h"
#include "StorageException.h"
#include "StorageTestSupport.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageEngine.h"
#include "impl/StorageImpl.h"

using namespace request_world;
using namespace client_server_protocol;

namespace {

CreateTextMessageRequest create(qint32 requestId, const QString &text)
{
    return CreateTextMessageRequest(requestId, seed::kGeneral, 0, TextMessageType::Regular,
                                    TextMarkupType::TextPlain, text, QByteArray());
}

QByteArray frameOf(const NetworkMessage &message)
{
    return DataFrame(message.toByteArray()).toByteArray();
}

QString rowCount(World &world, const QString &sql)
{
    storage_test::DirectConnection db(world.fixture().databaseFilePathName());
    return db.column(sql).value(0);
}

} // namespace

// Two requests handled in one pass whose COMMIT fails: both answers turn
// into errors, the room's other member hears of neither message, and what
// the server keeps in memory agrees with the tables.
TEST(StorageFailureAnswersTest, FailedCommitAnswersEveryRequestOfThePassWithAnError)
{
    World world;
    Client *alice = world.loggedIn(QStringLiteral("alice"));
    Client *bob = world.loggedIn(QStringLiteral("bob"));
    const QString path = world.fixture().databaseFilePathName();

    // Runs after the handler of the pass's second request: a row the
    // database checks only at COMMIT, and the COMMIT itself.
    bool isCommitFailed = false;
    QObject context;
    QObject::connect(world.server(), &QuorixServer::networkMessage, &context,
                     [&](const NetworkMessage &message, TcpConnection *) {
                         const auto *request
                             = dynamic_cast<const CreateTextMessageRequest *>(&message);
                         if (!request || request->requestId() != 2)
                             return;
                         ASSERT_TRUE(storage_test::execOnConnection(
                             path, QStringLiteral("PRAGMA defer_foreign_keys = ON")));
                         ASSERT_TRUE(storage_test::execOnConnection(
                             path,
                             QStringLiteral("INSERT INTO USER_PICTURE (USER_ID, "
                                            "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
                                            "VALUES (999999, 1, 1)")));
                         try {
                             world.fixture().storageImpl()->commitPendingWrites();
                         } catch (const StorageException &) {
                             isCommitFailed = true;
                         }
                     });

    LogCapture log;
    const size_t aliceMark = alice->mark();
    const size_t bobMark = bob->mark();
    // One write, so that all three are read and handled in the same pass;
    // the ping's answer too is one of the pass's answers (its form carries
    // no error on the wire).
    alice->socket()->write(frameOf(create(1, QStringLiteral("first lost")))
                           + frameOf(PingRequest(77, 0, 0))
                           + frameOf(create(2, QStringLiteral("second lost"))));
    alice->socket()->flush();
    ASSERT_TRUE(waitUntil([&] {
        return countOf<CreateTextMessageResponse>(alice->receivedSince(aliceMark)) == 2
            && countOf<PingResponse>(alice->receivedSince(aliceMark)) == 1;
    })) << Client::describe(alice->receivedSince(aliceMark));
    EXPECT_TRUE(isCommitFailed);

    for (const auto &message : alice->receivedSince(aliceMark)) {
        const auto *response = dynamic_cast<const CreateTextMessageResponse *>(message.get());
        if (!response)
            continue;
        SCOPED_TRACE(response->requestId());
        EXPECT_EQ(response->error().errorText(),
                  QStringLiteral("Cannot save the change in the database."));
        EXPECT_NE(response->error().errorCode(), ResponseErrorCode(ResponseErrorCode::NoError));
        EXPECT_EQ(response->createdTextMessageId(), -1);
    }
    bob->drain();
    EXPECT_EQ(countOf<TextMessageCreatedEvent>(bob->receivedSince(bobMark)), 0)
        << Client::describe(bob->receivedSince(bobMark));
    const QStringList critical = log.messages(QtCriticalMsg);
    EXPECT_EQ(critical
                  .filter(QStringLiteral("The writes of a pass were rolled back: 3 answers "
                                         "sent as errors instead"))
                  .size(),
              1)
        << critical.join('\n').toStdString();

    EXPECT_EQ(
        rowCount(world,
                 QStringLiteral("SELECT COUNT(*) FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_TEXT LIKE "
                                "'% lost'")),
        QStringLiteral("0"));
    EXPECT_EQ(rowCount(world, QStringLiteral("SELECT COUNT(*) FROM USER_PICTURE")),
              QStringLiteral("0"));

    // The next write goes through, with an id the lost ones never named.
    const auto created
        = alice->request<CreateTextMessageResponse>(create(3, QStringLiteral("kept")));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->error(), ResponseError());
    ASSERT_TRUE(bob->waitFor<TextMessageCreatedEvent>(bobMark));
    ASSERT_TRUE(storage_test::finishPass(path));
    const TextMessage kept = world.engine()->textMessageEngine()->findTextMessageByTextMessageId(
        created->createdTextMessageId());
    EXPECT_EQ(kept.text(), QStringLiteral("kept"));
    EXPECT_EQ(
        rowCount(world,
                 QStringLiteral("SELECT TEXT_MESSAGE_TEXT FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID "
                                "= %1")
                     .arg(created->createdTextMessageId())),
        QStringLiteral("kept"));
}

// A handler whose storage throws still answers its request, with an error,
// leaves nothing of what it wrote, and the session goes on.
TEST(StorageFailureAnswersTest, HandlerWhoseStorageThrowsAnswersWithAnError)
{
    World world;
    Client *alice = world.loggedIn(QStringLiteral("alice"));
    const QString path = world.fixture().databaseFilePathName();
    // The storage fails the next room it is asked to store, once.
    ASSERT_TRUE(storage_test::execOnConnection(
        path,
        QStringLiteral("CREATE TEMP TRIGGER FAIL_ONCE BEFORE INSERT ON ROOM BEGIN "
                       "SELECT RAISE(ABORT, 'unable to open database file'); END")));
    const QString roomsBefore = rowCount(world, QStringLiteral("SELECT COUNT(*) FROM ROOM"));

    LogCapture log;
    const auto refused
        = alice->request<CreatePublicRoomResponse>(CreatePublicRoomRequest(5, QStringLiteral("r")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->error().errorText(), QStringLiteral("Cannot access the database."));
    EXPECT_EQ(refused->createdRoomId(), -1);
    EXPECT_TRUE(log.contains(QStringLiteral("StorageException at ")))
        << log.messages().join('\n').toStdString();

    ASSERT_TRUE(storage_test::execOnConnection(path, QStringLiteral("DROP TRIGGER FAIL_ONCE")));
    const auto created
        = alice->request<CreatePublicRoomResponse>(CreatePublicRoomRequest(6, QStringLiteral("r")));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->error(), ResponseError());
    ASSERT_TRUE(storage_test::finishPass(path));
    EXPECT_EQ(rowCount(world, QStringLiteral("SELECT COUNT(*) FROM ROOM")).toInt(),
              roomsBefore.toInt() + 1);
}

// A login is checked in a pass after its request's: a storage that fails
// while its session is stored still gives it its one answer, and the next
// login goes through.
TEST(StorageFailureAnswersTest, LoginWhoseSessionCannotBeStoredAnswersWithAnError)
{
    World world;
    const QString path = world.fixture().databaseFilePathName();
    ASSERT_TRUE(storage_test::execOnConnection(
        path,
        QStringLiteral("CREATE TEMP TRIGGER FAIL_SESSION BEFORE INSERT ON "
                       "USER_SESSION_SNAPSHOT BEGIN SELECT RAISE(ABORT, 'disk I/O error'); "
                       "END")));

    LogCapture log;
    Client *client = world.connect();
    const auto refused = client->request<LoginResponse>(
        LoginRequest(9, QStringLiteral("alice"), seededPassword(QStringLiteral("alice")),
                     ClientType::Android, QStringLiteral("device-token"), false));
    ASSERT_TRUE(refused) << log.messages().join('\n').toStdString();
    EXPECT_EQ(refused->requestId(), 9);
    EXPECT_EQ(refused->status(), LoginResponseStatus::UnknownError);
    EXPECT_TRUE(refused->userSessionId().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("StorageException at ")));

    ASSERT_TRUE(storage_test::execOnConnection(path, QStringLiteral("DROP TRIGGER FAIL_SESSION")));
    const auto accepted = client->request<LoginResponse>(
        LoginRequest(10, QStringLiteral("alice"), seededPassword(QStringLiteral("alice")),
                     ClientType::Android, QStringLiteral("device-token"), false));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status(), LoginResponseStatus::Success);
}

// Another process reading the file keeps the pass's COMMIT from getting
// through: the answer and the room's event wait for it, and then arrive.
TEST(StorageFailureAnswersTest, AnswerWaitsForACommitThatAnotherProcessDelays)
{
    if (!storage_test::ReadLockHolder::isAvailable())
        GTEST_SKIP() << "needs /usr/bin/python3 to hold the lock";
    World world;
    Client *alice = world.loggedIn(QStringLiteral("alice"));
    Client *bob = world.loggedIn(QStringLiteral("bob"));
    const QString path = world.fixture().databaseFilePathName();
    ASSERT_TRUE(storage_test::finishPass(path));

    storage_test::ReadLockHolder holder;
    ASSERT_TRUE(holder.start(path, 1.5));
    const size_t aliceMark = alice->mark();
    const size_t bobMark = bob->mark();
    alice->send(create(7, QStringLiteral("delayed")));
    waitUntil([] { return false; }, 700);
    ASSERT_EQ(holder.process().state(), QProcess::Running) << "the lock went too early";
    EXPECT_EQ(countOf<CreateTextMessageResponse>(alice->receivedSince(aliceMark)), 0)
        << "answered before the COMMIT";
    EXPECT_EQ(countOf<TextMessageCreatedEvent>(bob->receivedSince(bobMark)), 0);

    const auto response = alice->waitFor<CreateTextMessageResponse>(aliceMark);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->error(), ResponseError());
    EXPECT_TRUE(bob->waitFor<TextMessageCreatedEvent>(bobMark));
    EXPECT_EQ(rowCount(world,
                       QStringLiteral("SELECT TEXT_MESSAGE_TEXT FROM TEXT_MESSAGE WHERE "
                                      "TEXT_MESSAGE_ID = %1")
                           .arg(response->createdTextMessageId())),
              QStringLiteral("delayed"));
    // Gone already: the COMMIT got through only once it was.
    EXPECT_TRUE(waitUntil([&] { return holder.process().state() == QProcess::NotRunning; }));
    EXPECT_EQ(holder.process().exitCode(), 0);
}
