/*
 * Builds an engine on a temporary database, once on the plain storage and once with the cache in
 * front, and checks the ties between the two. Building must run no SQL and open no transaction.
 * The storage becomes the engine's first child with the sub-engines behind it, so deleting the
 * engine deletes them all and commits what is pending. When a failed dispatch loses its writes,
 * the storage's notice must reach listeners of the engine. The tests seed through the storage's
 * DAOs and end a pass with finishPass() before they look at committed state.
 */
#include "EngineTestSupport.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "EngineImpl.h"
#include "LocalDataItemEngine.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "Storage.h"
#include "StorageTestApplication.h"
#include "StorageTestSupport.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserSessionSnapshotEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"

#include <LogCapture.h>
#include <WaitUntil.h>

#include <QPointer>
#include <QSqlDatabase>
#include <QTemporaryDir>

using namespace engine_test;

namespace {

// Only the id and the name vary, so two users with different ids can be made to clash on the name
// alone.
User userFor(qint64 userId, const QString &userName)
{
    return User(userId, userName, User::passwordHash("pw"), UserStatus::Active, false,
                UserProperties(), 1000, 2000);
}

// The sub-engines the engine has in this build, by its getters, in creation
// order; the places of engines that come later are left out.
QList<QObject *> subEnginesOf(const Engine &engine)
{
    // The order matters: the ownership test compares this list with the engine's children(), which
    // Qt keeps in the order the children were added.
    const QList<QObject *> all = {
        engine.userEngine(),
        engine.userPictureEngine(),
        engine.roomEngine(),
        engine.userToRoomRelationEngine(),
        engine.textMessageEngine(),
        engine.attachmentEngine(),
        engine.attachmentUploadTaskEngine(),
        engine.attachmentDownloadTaskEngine(),
        engine.localDataItemEngine(),
        engine.serverPropertyEngine(),
        engine.userSessionSnapshotEngine(),
    };
    return all;
}

class EngineImplKindTest : public testing::TestWithParam<StorageKind>
{
};

TEST_P(EngineImplKindTest, ConstructionReadsAndWritesNothing)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("db.db");
    auto storageImpl = std::make_unique<StorageImpl>(path);
    Storage *storage = storageImpl.get();
    if (GetParam() == StorageKind::Cache)
        storage = storage_cache_impl::StorageCacheImpl::create(storageImpl.get(), nullptr);
    // From here on the engine built below owns the storage, directly or through the cache. The
    // unique_ptr has to let go, or StorageImpl would be deleted twice.
    storageImpl.release();
    // Ends whatever pass opening the storage has left, before the trace starts, so that the
    // statements and the transaction state checked below can only come from the engine.
    ASSERT_TRUE(storage_test::finishPass(path));
    storage_test::SqlTrace trace(path);
    LogCapture log;
    int writesDiscarded = 0;

    engine_impl::EngineImpl engine(storage, nullptr);
    QObject::connect(&engine, &Engine::writesDiscarded, [&] { ++writesDiscarded; });
    // Delivers what the constructor may have queued, so that work merely put off would show up in
    // the trace as well.
    QCoreApplication::processEvents();

    EXPECT_EQ(trace.statements(), QStringList()) << "the constructor touched the storage";
    EXPECT_EQ(log.messages(), QStringList());
    EXPECT_FALSE(storage_test::isInTransaction(path));
    EXPECT_EQ(writesDiscarded, 0);
}

TEST_P(EngineImplKindTest, OwnsTheStorageFirstAndKeepsItsGettersForItsLife)
{
    EngineFixture fixture(GetParam());
    engine_impl::EngineImpl *engine = fixture.engine();

    ASSERT_FALSE(engine->children().isEmpty());
    EXPECT_EQ(engine->children().first(), fixture.storage())
        << "the storage must be the first child, so that it goes first";
    EXPECT_EQ(fixture.storage()->parent(), engine);
    EXPECT_EQ(engine->databaseFilePathName(), fixture.databaseFilePathName());


    // Held across a write and a finished pass: the getters must hand out the same objects later,
    // not build new ones.
    const QList<QObject *> before = subEnginesOf(*engine);
    for (QObject *subEngine : before) {
        ASSERT_NE(subEngine, nullptr);
        EXPECT_EQ(subEngine->parent(), engine);
    }
    // Storage first, then the sub-engines in the order they were made.
    EXPECT_EQ(engine->children(), QList<QObject *> {fixture.storage()} + before);
    // Work in between changes nothing about who is who.
    fixture.storage()->userDao()->insertUser(userFor(1, "ann"));
    ASSERT_TRUE(fixture.finishPass());
    EXPECT_EQ(subEnginesOf(*engine), before);
    EXPECT_EQ(engine->children(), QList<QObject *> {fixture.storage()} + before);
}

TEST_P(EngineImplKindTest, DeletingTheEngineDeletesStorageAndSubEngines)
{
    EngineFixture fixture(GetParam());
    // QPointers turn null when their object dies, so they can still be asked after stop(), when
    // plain pointers would dangle.
    QList<QPointer<QObject>> owned;
    for (QObject *child : fixture.engine()->children())
        owned.append(child);
    // Watched separately, because with the cache in between the engine's child is the cache and
    // not StorageImpl.
    QPointer<StorageImpl> storageImpl = fixture.storageImpl();
    // No finishPass() follows, so this insert is still pending when stop() begins and has to be
    // committed by the teardown itself.
    fixture.storage()->userDao()->insertUser(userFor(1, "ann"));

    fixture.stop();

    for (const QPointer<QObject> &child : owned)
        EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(storageImpl.isNull());
    EXPECT_FALSE(QSqlDatabase::contains(fixture.databaseFilePathName()))
        << "the connection stayed open";
    // The pass was committed on the way out.
    storage_test::DirectConnection db(fixture.databaseFilePathName());
    EXPECT_EQ(db.column("SELECT USER_NAME FROM USER"), QStringList {"ann"});
}

TEST_P(EngineImplKindTest, RelaysTheStoragesDiscardedWrites)
{
    EngineFixture fixture(GetParam());
    int relayed = 0;
    QObject::connect(fixture.engine(), &Engine::writesDiscarded, [&relayed] { ++relayed; });
    auto *application = qobject_cast<StorageTestApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // The application object outlives a single test, so the count is compared with its value at
    // this point and not with zero.
    const int caughtBefore = application->caughtStorageExceptions();
    LogCapture log;

    // A dispatch whose second write fails: the dispatch's writes are undone.
    Storage *storage = fixture.storage();
    QObject receiver;
    // Queued, so that the lambda runs as a delivery of its own under the application's dispatch.
    // Called directly, the exception would leave through the test body and no delivery would be
    // undone.
    QMetaObject::invokeMethod(
        &receiver,
        [storage] {
            storage->userDao()->insertUser(userFor(1, "ann"));
            // The id is new but the name is taken, which makes this the failing write.
            storage->userDao()->insertUser(userFor(2, "ann"));
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return application->caughtStorageExceptions() > caughtBefore; }));
    ASSERT_TRUE(fixture.finishPass());

    EXPECT_EQ(relayed, 1);
    // User 1 is gone too, although its own insert succeeded: the whole delivery is undone, not
    // just the failing statement.
    EXPECT_EQ(fixture.rows("SELECT USER_ID FROM USER"), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Storages, EngineImplKindTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace
