#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "WatcherWorld.h"
#include "UserUpdatedEngineEvent.h"

using namespace engine_test::seed;
using namespace watcher_world;

namespace {

GlobalPermissions passwordRight(PermissionState state)
{
    GlobalPermissions permissions;
    permissions.setCanChangePassword(state);
    return permissions;
}

void setForcedToChangePassword(Engine *engine, qint64 userId)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    UserProperties properties = user.properties();
    properties.setIsUserForcedToChangeItsPassword(true);
    properties.setJobTitle(QStringLiteral("kept"));
    engine->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                                          user.status(), user.isAdmin(), properties,
                                          user.createdUtcMillis(), user.lastModifiedUtcMillis()));
}

} // namespace

// Only a change of the basic password right to Denied withdraws the demand,
// from every flagged user, in one update each that keeps the rest of the
// account.
TEST(CanUsersChangePasswordChangeWatcherTest, DenyingThePasswordRightClearsTheDemandToChangeIt)
{
    struct Case
    {
        const char *name;
        PermissionState before;
        std::function<void(Engine *)> change;
        bool clears;
    };
    const auto setRight = [](PermissionState state) {
        return [state](Engine *engine) {
            engine->serverPropertyEngine()->setBasicGlobalPermissions(passwordRight(state));
        };
    };
    const Case cases[] = {
        {"granted to denied", PermissionState::Granted, setRight(PermissionState::Denied), true},
        {"inherited to denied", PermissionState::Inherited, setRight(PermissionState::Denied),
         true},
        {"granted to inherited", PermissionState::Granted, setRight(PermissionState::Inherited),
         false},
        {"denied to granted", PermissionState::Denied, setRight(PermissionState::Granted), false},
        {"another right while it stays denied", PermissionState::Denied,
         [](Engine *engine) {
             GlobalPermissions permissions = passwordRight(PermissionState::Denied);
             permissions.setCanCreatePublicRoom(PermissionState::Denied);
             engine->serverPropertyEngine()->setBasicGlobalPermissions(permissions);
         },
         false},
        {"a room right", PermissionState::Granted,
         [](Engine *engine) {
             RoomPermissions permissions;
             permissions.setCanShareScreen(PermissionState::Denied);
             engine->serverPropertyEngine()->setBasicPublicRoomPermissions(permissions);
         },
         false},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ServerWorld world([&c](Engine *engine) {
            engine->serverPropertyEngine()->setBasicGlobalPermissions(passwordRight(c.before));
            setForcedToChangePassword(engine, kBob);
            setForcedToChangePassword(engine, kDave);
        });
        UserEngine *users = world.engine()->userEngine();
        const UserList before = users->selectAllUsers();
        engine_test::EventRecorder recorder(world.engine());
        const qint64 startMillis = QDateTime::currentMSecsSinceEpoch();

        c.change(world.engine());

        QList<qint64> updatedUserIds;
        for (const engine_test::RecordedEvent &event : recorder.events()) {
            if (event.type == EngineEventType::UserUpdated)
                updatedUserIds.append(event.as<UserUpdatedEngineEvent>().m_user.userId());
        }
        EXPECT_EQ(updatedUserIds, c.clears ? QList<qint64>({kBob, kDave}) : QList<qint64>());
        for (const User &old : before) {
            SCOPED_TRACE(old.userName().toStdString());
            const User now = users->findUserByUserId(old.userId());
            const bool cleared = c.clears && old.properties().isUserForcedToChangeItsPassword();
            if (!cleared) {
                EXPECT_EQ(now, old);
                continue;
            }
            UserProperties properties = old.properties();
            properties.setIsUserForcedToChangeItsPassword(false);
            EXPECT_FALSE(now.properties().isUserForcedToChangeItsPassword());
            EXPECT_EQ(now,
                      User(old.userId(), old.userName(), old.passwordHash(), old.status(),
                           old.isAdmin(), properties, old.createdUtcMillis(),
                           now.lastModifiedUtcMillis()));
            EXPECT_GE(now.lastModifiedUtcMillis(), startMillis);
        }
    }
}
