#pragma once

#include <QObject>
#include <QtGlobal>
#include <vector>

class Engine;
class EngineEvent;
class PermissionWatcher;

namespace permission_watchers_impl {

// Hands each engine event to every live watcher of one engine, in the order
// the watchers were made. The request path makes and destroys a watcher per
// check; joining and leaving this list costs a few pointer writes, where a
// connection of its own to the engine would cost an allocation and two
// locks each way.
//
// One relay per engine, a child of it, made with the engine's first
// watcher. Watchers made during a delivery hear from the next event on, and
// a watcher destroyed during a delivery is skipped, as with a connection.
class PermissionWatcherRelay : public QObject
{
public:
    static PermissionWatcherRelay *forEngine(Engine *engine);
    ~PermissionWatcherRelay() override;

    void add(PermissionWatcher *watcher);
    void remove(PermissionWatcher *watcher);

private:
    explicit PermissionWatcherRelay(Engine *engine);
    void deliver(const EngineEvent &event);

    Engine *m_engine;
    PermissionWatcher *m_first = nullptr;
    PermissionWatcher *m_last = nullptr;
    quint64 m_nextSerial = 1;
    // The next watcher of every delivery under way, innermost last; a
    // watcher leaving moves these past itself.
    std::vector<PermissionWatcher **> m_cursors;
};

} // namespace permission_watchers_impl
