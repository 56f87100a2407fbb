#include "UsersIntercomPermissionsChangeWatcher.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "FilterUserIntercomSummaryByPermissions.h"
#include "QuorixServer.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomPermissions.h"
#include "RoomUpdatedEngineEvent.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"

namespace {

bool intercomRightsDiffer(const RoomPermissions &a, const RoomPermissions &b)
{
    return a.canUseIntercom() != b.canUseIntercom()
        || a.canIntercomListen() != b.canIntercomListen()
        || a.canIntercomTalk() != b.canIntercomTalk()
        || a.canIntercomWatchVideo() != b.canIntercomWatchVideo()
        || a.canIntercomStreamVideo() != b.canIntercomStreamVideo();
}

// A property of any other kind reads as the defaults on both sides.
bool haveIntercomRightsChanged(const ServerPropertyChangedEngineEvent &event)
{
    const ServerProperty &now = event.m_serverProperty;
    const ServerProperty &before = event.m_oldServerProperty;
    return intercomRightsDiffer(now.toBasicPublicRoomPermissions(),
                                before.toBasicPublicRoomPermissions())
        || intercomRightsDiffer(now.toBasicPrivateRoomPermissions(),
                                before.toBasicPrivateRoomPermissions());
}

} // namespace

UsersIntercomPermissionsChangeWatcher::UsersIntercomPermissionsChangeWatcher(QuorixServer *server)
    : QObject(server)
    , m_server(server)
{
    connect(server->engine(), &Engine::engineEvent, this,
            &UsersIntercomPermissionsChangeWatcher::onEngineEvent);
}

void UsersIntercomPermissionsChangeWatcher::onEngineEvent(const EngineEvent &event)
{
    const UserSessionPool *sessions = m_server->userSessionPool();
    switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreated:
        refresh(sessions->findUserSessionsByUserId(
            static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).m_userId));
        break;
    case EngineEventType::UserToRoomRelationUpdated:
        refresh(sessions->findUserSessionsByUserId(
            static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).m_userId));
        break;
    // A user out of a room, or whose room is gone, must stop listening and
    // talking there at once.
    case EngineEventType::UserToRoomRelationDeleted:
        refresh(sessions->findUserSessionsByUserId(
            static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).m_userId));
        break;
    case EngineEventType::RoomDeleted:
        refresh(sessions->findUserSessionsByUserIds(
            static_cast<const RoomDeletedEngineEvent &>(event).m_usersToNotify));
        break;
    // The room's own layer of rights.
    case EngineEventType::RoomUpdated:
        refresh(
            sessions->findUserSessionsByUserIds(m_server->engine()->userEngine()->userIdsByRoomId(
                static_cast<const RoomUpdatedEngineEvent &>(event).m_roomId)));
        break;
    // An administrator who is one no more, or no longer active, keeps only
    // the rights of an ordinary member.
    case EngineEventType::UserUpdated: {
        const auto &updated = static_cast<const UserUpdatedEngineEvent &>(event);
        if (updated.m_user.isAdmin() != updated.m_oldUser.isAdmin()
            || updated.m_user.status() != updated.m_oldUser.status())
            refresh(sessions->findUserSessionsByUserId(updated.m_user.userId()));
        break;
    }
    case EngineEventType::ServerPropertyChanged:
        if (haveIntercomRightsChanged(static_cast<const ServerPropertyChangedEngineEvent &>(event)))
            refresh(sessions->allUserSessions());
        break;
    default:
        break;
    }
}

void UsersIntercomPermissionsChangeWatcher::refresh(const QList<UserSession *> &sessions) const
{
    for (UserSession *session : sessions) {
        const UserIntercomSummary permitted = filterUserIntercomSummaryByPermissions(
            m_server->engine(), session->userIntercomSummary());
        if (permitted != session->userIntercomSummary())
            session->setUserIntercomSummary(permitted);
    }
}
