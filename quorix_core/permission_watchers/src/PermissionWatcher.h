#pragma once

#include "Permission.h"

#include <QObject>

class Engine;
class EngineEvent;

namespace permission_watchers_impl {
class PermissionWatcherRelay;
}

// Decides one user's right to one kind of action on the objects it was made
// for, and decides again on every engine event: changed() tells that the
// answer (its flag or its reason) is no longer what it was. Parameters never
// change after construction, and nothing is cached between decisions.
//
// A concrete rule stores its parameters and ends its constructor with
// update(); until then the answer is a denial without a reason.
class PermissionWatcher : public QObject
{
    Q_OBJECT
public:
    PermissionWatcher(qint64 userId, Engine *engine, QObject *parent);
    ~PermissionWatcher() override;

    // The same rule with the same user, engine and parameters; it decides
    // at construction like any other.
    virtual PermissionWatcher *clone(QObject *parent) const = 0;
    // The answer for the data as it is now.
    virtual Permission determinePermission() const;
    // Every event re-decides unless a rule narrows it down.
    virtual void onEngineEvent(const EngineEvent &event);

    Permission permission() const { return m_permission; }
    qint64 userId() const { return m_userId; }
    Engine *engine() const { return m_engine; }

    // Decides again and emits changed() when the answer differs.
    void update();

    // The acting user exists, is an administrator and is active.
    bool isUserActiveAdmin() const;
    // The acting user moderates the room; a missing membership is logged.
    bool isRoomModerator(qint64 roomId) const;

signals:
    void changed();

private:
    friend class permission_watchers_impl::PermissionWatcherRelay;

    qint64 m_userId;
    Engine *m_engine;
    Permission m_permission;
    // Place in the list of the engine's watchers that hear its events.
    permission_watchers_impl::PermissionWatcherRelay *m_relay = nullptr;
    PermissionWatcher *m_relayPrevious = nullptr;
    PermissionWatcher *m_relayNext = nullptr;
    quint64 m_relaySerial = 0;
};
