/*
 * Holds the current answer for one user and refreshes it on engine events. The constructor joins
 * the engine's relay, events arrive at onEngineEvent(), and update() asks the subclass and signals
 * a difference.
 */
#include "PermissionWatcher.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "impl/PermissionWatcherRelay.h"

#include <QDebug>

PermissionWatcher::PermissionWatcher(qint64 userId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
    , m_engine(engine)
    , m_permission(Permission::denied())
{
    // Every watcher of the engine hears its events through one relay.
    if (m_engine)
        permission_watchers_impl::PermissionWatcherRelay::forEngine(m_engine)->add(this);
}

PermissionWatcher::~PermissionWatcher()
{
    // Stays null when there was no engine, as the constructor then skips the relay.
    if (m_relay)
        m_relay->remove(this);
}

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
    // Stored before the signal, so a slot that reads permission() sees the new answer.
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
