#include "EngineTestSupport.h"

#include "AttachmentCreatedEngineEvent.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "Storage.h"
#include "StorageTestApplication.h"
#include "StorageTestSupport.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"

#include <LogCapture.h>
#include <WaitUntil.h>

using namespace engine_test;

namespace {

class EngineDeliveryTest : public testing::TestWithParam<StorageKind>
{
protected:
    // Users 1 to 3 and the room 10, written straight through the storage:
    // the engines for users and rooms come later.
    void SetUp() override
    {
        m_fixture = std::make_unique<EngineFixture>(GetParam());
        Storage *storage = m_fixture->storage();
        for (qint64 userId = 1; userId <= 3; ++userId)
            storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                User::passwordHash("pw"), UserStatus::Active, false,
                                                UserProperties(), 1, 2));
        storage->roomDao()->insertRoom(
            Room(10, RoomType::Public, QStringLiteral("hall"), RoomProperties(), 1, 2));
        ASSERT_TRUE(m_fixture->finishPass());
    }

    UserToRoomRelationEngine *memberships() const
    {
        return m_fixture->engine()->userToRoomRelationEngine();
    }

    bool isMember(qint64 userId, qint64 roomId) const
    {
        return !memberships()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull();
    }

    std::unique_ptr<EngineFixture> m_fixture;
};

QString membershipText(const char *listener, const EngineEvent &event)
{
    if (event.type() != EngineEventType::UserToRoomRelationCreated)
        return QStringLiteral("%1 ignored %2").arg(QLatin1String(listener), event.type().name());
    const auto &created = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
    return QStringLiteral("%1 %2/%3")
        .arg(QLatin1String(listener))
        .arg(created.m_userId)
        .arg(created.m_roomId);
}

TEST_P(EngineDeliveryTest, NestedEventsReachTheRemainingListenersFirst)
{
    Engine *engine = m_fixture->engine();
    QStringList deliveries;
    QStringList notYetReadable;
    auto record = [&](const char *name, const EngineEvent &event) {
        deliveries.append(membershipText(name, event));
        if (event.type() == EngineEventType::UserToRoomRelationCreated) {
            const auto &created = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
            if (!isMember(created.m_userId, created.m_roomId))
                notYetReadable.append(membershipText(name, event));
        }
    };
    QObject::connect(engine, &Engine::engineEvent,
                     [&](const EngineEvent &event) { record("first", event); });
    QObject::connect(engine, &Engine::engineEvent, [&](const EngineEvent &event) {
        record("second", event);
        // Brings user 2 along whenever user 1 joins a room.
        if (event.type() == EngineEventType::UserToRoomRelationCreated) {
            const auto &created = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
            if (created.m_userId == 1)
                memberships()->createUserToRoomRelation(
                    UserToRoomRelation(2, created.m_roomId, UserToRoomRelationProperties()));
        }
    });
    QObject::connect(engine, &Engine::engineEvent,
                     [&](const EngineEvent &event) { record("third", event); });

    memberships()->createUserToRoomRelation(
        UserToRoomRelation(1, 10, UserToRoomRelationProperties()));

    // All of it happened before the call returned.
    EXPECT_EQ(deliveries,
              (QStringList {"first 1/10", "second 1/10", "first 2/10", "second 2/10", "third 2/10",
                            "third 1/10"}));
    EXPECT_EQ(notYetReadable, QStringList());

    // A listener that handles only some kinds sees the others and lets them be.
    deliveries.clear();
    memberships()->updateUserToRoomRelation(
        UserToRoomRelation(1, 10, UserToRoomRelationProperties()));
    EXPECT_EQ(deliveries,
              (QStringList {"first ignored UserToRoomRelationUpdatedEngineEvent",
                            "second ignored UserToRoomRelationUpdatedEngineEvent",
                            "third ignored UserToRoomRelationUpdatedEngineEvent"}));
}

// The rows as a new connection reads them from the file.
QStringList fileRows(const QString &path)
{
    storage_test::DirectConnection connection(path);
    return dumpTables(connection.handle());
}

TEST_P(EngineDeliveryTest, FailingDatabaseInsideADispatchAnnouncesNothingAfterTheFailure)
{
    memberships()->createUserToRoomRelation(
        UserToRoomRelation(1, 10, UserToRoomRelationProperties()));
    ASSERT_TRUE(m_fixture->finishPass());
    const QString path = m_fixture->databaseFilePathName();
    const QStringList rowsBefore = fileRows(path);
    ASSERT_FALSE(rowsBefore.isEmpty());

    EventRecorder recorder(m_fixture->engine());
    int discarded = 0;
    QObject::connect(m_fixture->engine(), &Engine::writesDiscarded, [&discarded] { ++discarded; });
    auto *application = qobject_cast<StorageTestApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    const int caughtBefore = application->caughtStorageExceptions();
    bool reachedTheEnd = false;
    LogCapture log;

    // One dispatch: a change that goes through, then the database refuses
    // every write (as a read-only file does), then a change that must fail.
    // Running as root, a file's mode would not stop SQLite, so the refusal
    // is switched on in the connection itself.
    QObject receiver;
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            UserToRoomRelationProperties moderator;
            moderator.setIsModerator(true);
            memberships()->updateUserToRoomRelation(UserToRoomRelation(1, 10, moderator));
            ASSERT_TRUE(storage_test::execOnConnection(path, "PRAGMA query_only = ON"));
            memberships()->createUserToRoomRelation(
                UserToRoomRelation(2, 10, UserToRoomRelationProperties()));
            reachedTheEnd = true;
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return application->caughtStorageExceptions() > caughtBefore; }));
    ASSERT_TRUE(storage_test::execOnConnection(path, "PRAGMA query_only = OFF"));
    ASSERT_TRUE(m_fixture->finishPass());

    EXPECT_FALSE(reachedTheEnd);
    EXPECT_EQ(recorder.keyFields(), QStringList {"userId=1, roomId=10"});
    EXPECT_EQ(recorder.types(),
              QList<EngineEventType> {EngineEventType::UserToRoomRelationUpdated});
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(log.count("StorageException at "
                        "storage_impl::UserToRoomRelationDaoImpl::insertUserToRoomRelation"),
              1)
        << log.messages().join('\n').toStdString();
    // Nothing of the dispatch is left, neither in the file nor behind the
    // engine's reads.
    EXPECT_EQ(fileRows(path), rowsBefore);
    EXPECT_EQ(m_fixture->dump(), rowsBefore);
    EXPECT_FALSE(isMember(2, 10));
    EXPECT_FALSE(
        memberships()->findUserToRoomRelationByUserIdAndRoomId(1, 10).properties().isModerator());
}

INSTANTIATE_TEST_SUITE_P(Storages, EngineDeliveryTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace
