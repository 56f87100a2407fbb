#include "AdministratorUserIds.h"

#include <algorithm>

#include "Engine.h"
#include "EngineEvent.h"
#include "EngineEventType.h"
#include "User.h"
#include "UserCreatedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserUpdatedEngineEvent.h"

AdministratorUserIds::AdministratorUserIds(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_userIds = engine->userEngine()->selectAllUsers().usersByAdminRole(true).userIds();
    std::sort(m_userIds.begin(), m_userIds.end());
    m_userIds.erase(std::unique(m_userIds.begin(), m_userIds.end()), m_userIds.end());
    connect(engine, &Engine::engineEvent, this, &AdministratorUserIds::onEngineEvent);
}

void AdministratorUserIds::onEngineEvent(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserCreated: {
        const qint64 userId = static_cast<const UserCreatedEngineEvent &>(event).m_userId;
        set(userId, m_engine->userEngine()->findUserByUserId(userId).isAdmin());
        break;
    }
    case EngineEventType::UserUpdated: {
        const User &user = static_cast<const UserUpdatedEngineEvent &>(event).m_user;
        set(user.userId(), user.isAdmin());
        break;
    }
    case EngineEventType::UserDeleted:
        set(static_cast<const UserDeletedEngineEvent &>(event).m_userId, false);
        break;
    default:
        break;
    }
}

void AdministratorUserIds::set(qint64 userId, bool isAdmin)
{
    const auto it = std::lower_bound(m_userIds.begin(), m_userIds.end(), userId);
    const bool isListed = it != m_userIds.end() && *it == userId;
    if (isAdmin && !isListed) {
        m_userIds.insert(it, userId);
    } else if (!isAdmin && isListed) {
        m_userIds.erase(it);
    }
}
