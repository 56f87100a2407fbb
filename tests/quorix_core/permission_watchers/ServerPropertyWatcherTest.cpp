/*
 * Checks that a ServerPropertyWatcher signals only when the one server property type it was made
 * for really changes, and that its life ends with its parent. Changes go through the engine's
 * ServerPropertyEngine, or through the test world for unrelated ones, and the first test counts
 * the signals that come back. Both tests hold the watchers by raw pointer, because a parent
 * QObject owns them.
 */
#include "RoomViewsWorld.h"

#include "PushNotificationOptions.h"
#include "ServerPropertyWatcher.h"
#include "ServerSslOptions.h"

#include <QMetaMethod>
#include <QStringList>

using namespace room_views;

TEST(ServerPropertyWatcherTest, SignalsOnlyChangesOfItsOwnKind)
{
    World world;
    ServerPropertyEngine *properties = world.engine()->serverPropertyEngine();
    // Declared after world, so it is destroyed first and takes both watchers with it while the
    // engine still exists.
    QObject owner;
    auto *ssl
        = new ServerPropertyWatcher(ServerPropertyType::ServerSslOptions, world.engine(), &owner);
    auto *push = new ServerPropertyWatcher(ServerPropertyType::PushNotificationOptions,
                                           world.engine(), &owner);
    int sslSignals = 0;
    int pushSignals = 0;
    QObject::connect(ssl, &ServerPropertyWatcher::serverPropertyChanged, [&] { ++sslSignals; });
    QObject::connect(push, &ServerPropertyWatcher::serverPropertyChanged, [&] { ++pushSignals; });

    struct Step
    {
        const char *name;
        std::function<void()> change;
        int ssl;
        int push;
    };
    const ServerSslOptions options(true, QStringLiteral("pem"), QStringLiteral("key"),
                                   QStringLiteral("secret"));
    const Step steps[] = {
        {"certificate set", [&] { properties->setServerSslOptions(options); }, 1, 0},
        {"the same again: not announced", [&] { properties->setServerSslOptions(options); }, 0, 0},
        {"push turned off",
         [&] { properties->setPushNotificationOptions(PushNotificationOptions(false)); }, 0, 1},
        {"another kind",
         [&] {
             world.apply({Layer::BasicPublic, &RoomPermissions::setCanSendNudge});
         },
         0, 0},
        {"not a setting at all", [&] { world.renameUser(kBen, QStringLiteral("Ben")); }, 0, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // The world keeps its state from step to step, so the counts start again but the settings
        // do not. That is why the second step, which writes equal options, expects 0 and 0.
        sslSignals = pushSignals = 0;
        step.change();
        EXPECT_EQ(sslSignals, step.ssl);
        EXPECT_EQ(pushSignals, step.push);
    }
}

TEST(ServerPropertyWatcherTest, OwnedByItsParentAndQuietAfterIt)
{
    World world;
    auto owner = std::make_unique<QObject>();
    auto *watcher = new ServerPropertyWatcher(ServerPropertyType::ServerSslOptions, world.engine(),
                                              owner.get());
    EXPECT_EQ(watcher->parent(), owner.get());
    const QMetaObject *meta = watcher->metaObject();
    EXPECT_STREQ(meta->className(), "ServerPropertyWatcher");
    QStringList methods;
    // Starting at methodOffset() skips inherited methods, so the comparison covers just what the
    // class itself declares.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        methods.append(QString::fromLatin1(meta->method(i).methodSignature()));
    EXPECT_EQ(methods, QStringList({"serverPropertyChanged()", "onEngineEvent(EngineEvent)"}));

    // Deletes the watcher as a child, so the raw pointer must not be used after this.
    owner.reset();
    // The connection went with the watcher.
    world.engine()->serverPropertyEngine()->setServerSslOptions(
        ServerSslOptions(true, QStringLiteral("pem"), QString(), QString()));
}
