#include "PermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"

#include <QDebug>

PermissionWatcher::PermissionWatcher(qint64 userId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
    , m_engine(engine)
    , m_permission(Permission::denied())
{
    connect(m_engine, &Engine::engineEvent, this, &PermissionWatcher::onEngineEvent);
}

PermissionWatcher::~PermissionWatcher() = default;

Permission PermissionWatcher::determinePermission() const
{
    qCritical() << "Implement me in subclass";
    return Permission::denied();
}

void PermissionWatcher::onEngineEvent(const EngineEvent &)
{
    update();
}

void PermissionWatcher::update()
{
    Permission permission = determinePermission();
    if (permission == m_permission)
        return;
    m_permission = std::move(permission);
    emit changed();
}

bool PermissionWatcher::isUserActiveAdmin() const
{
    return ::isUserActiveAdmin(m_userId, m_engine);
}

bool PermissionWatcher::isRoomModerator(qint64 roomId) const
{
    return ::isRoomModerator(m_userId, roomId, m_engine);
}
