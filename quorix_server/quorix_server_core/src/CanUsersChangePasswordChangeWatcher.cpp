#include "CanUsersChangePasswordChangeWatcher.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineEvent.h"
#include "GlobalPermissions.h"
#include "QuorixServer.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "User.h"
#include "UserEngine.h"

CanUsersChangePasswordChangeWatcher::CanUsersChangePasswordChangeWatcher(QuorixServer *server)
    : QObject(server)
    , m_server(server)
{
    connect(server->engine(), &Engine::engineEvent, this,
            &CanUsersChangePasswordChangeWatcher::onEngineEvent);
}

void CanUsersChangePasswordChangeWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::ServerPropertyChanged)
        return;
    const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
    // Personal rights are not asked: the server-wide setting alone decides.
    const PermissionState now
        = changed.m_serverProperty.toBasicGlobalPermissions().canChangePassword();
    const PermissionState before
        = changed.m_oldServerProperty.toBasicGlobalPermissions().canChangePassword();
    if (now == before || now != PermissionState::Denied)
        return;

    UserEngine *users = m_server->engine()->userEngine();
    for (const User &user : users->selectAllUsers()) {
        if (!user.properties().isUserForcedToChangeItsPassword())
            continue;
        UserProperties properties = user.properties();
        properties.setIsUserForcedToChangeItsPassword(false);
        users->updateUser(User(user.userId(), user.userName(), user.passwordHash(), user.status(),
                               user.isAdmin(), properties, user.createdUtcMillis(),
                               QDateTime::currentMSecsSinceEpoch()));
    }
}
