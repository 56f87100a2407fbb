/*
 * Passes each engine event to the watchers of that engine through a single signal connection.
 * Watchers are kept in a doubly linked list whose links live in the watchers themselves, so adding
 * needs no search and delivery follows the order of adding. Watchers may come and go while an
 * event is being delivered: serials keep newcomers out, and registered cursors are moved past
 * those removed.
 */
#include "PermissionWatcherRelay.h"

#include "Engine.h"
#include "PermissionWatcher.h"

#include <QHash>

namespace permission_watchers_impl {

namespace {

// Main thread only, like the engine and every watcher.
QHash<const Engine *, PermissionWatcherRelay *> &relays()
{
    static QHash<const Engine *, PermissionWatcherRelay *> map;
    return map;
}

} // namespace

PermissionWatcherRelay *PermissionWatcherRelay::forEngine(Engine *engine)
{
    // The reference points into the hash, where a new key starts as null, so the assignment below
    // stores the relay. Nothing may change the hash before that, or the reference could dangle.
    PermissionWatcherRelay *&relay = relays()[engine];
    if (!relay)
        relay = new PermissionWatcherRelay(engine);
    return relay;
}

// The engine is the QObject parent and so deletes the relay with itself.
PermissionWatcherRelay::PermissionWatcherRelay(Engine *engine)
    : QObject(engine)
    , m_engine(engine)
{
    connect(engine, &Engine::engineEvent, this, &PermissionWatcherRelay::deliver);
}

PermissionWatcherRelay::~PermissionWatcherRelay()
{
    // Without this, a later engine at the same address would be given the deleted relay.
    relays().remove(m_engine);
    // Watchers that outlive the engine hear nothing more.
    for (PermissionWatcher *watcher = m_first; watcher;) {
        PermissionWatcher *next = watcher->m_relayNext;
        watcher->m_relay = nullptr;
        watcher->m_relayPrevious = watcher->m_relayNext = nullptr;
        watcher = next;
    }
}

void PermissionWatcherRelay::add(PermissionWatcher *watcher)
{
    watcher->m_relay = this;
    watcher->m_relaySerial = m_nextSerial++;
    watcher->m_relayPrevious = m_last;
    watcher->m_relayNext = nullptr;
    if (m_last)
        m_last->m_relayNext = watcher;
    else
        m_first = watcher;
    m_last = watcher;
}

void PermissionWatcherRelay::remove(PermissionWatcher *watcher)
{
    // Each running delivery has a cursor here. If A is handling an event and removes B from the
    // list A, B, C, the cursor moves from B to C. This must happen before B's links are cleared.
    for (PermissionWatcher **cursor : m_cursors) {
        if (*cursor == watcher)
            *cursor = watcher->m_relayNext;
    }
    if (watcher->m_relayPrevious)
        watcher->m_relayPrevious->m_relayNext = watcher->m_relayNext;
    else
        m_first = watcher->m_relayNext;
    if (watcher->m_relayNext)
        watcher->m_relayNext->m_relayPrevious = watcher->m_relayPrevious;
    else
        m_last = watcher->m_relayPrevious;
    watcher->m_relay = nullptr;
    watcher->m_relayPrevious = watcher->m_relayNext = nullptr;
}

void PermissionWatcherRelay::deliver(const EngineEvent &event)
{
    // Watchers are appended with rising serials: the first one newer than
    // this delivery ends it.
    const quint64 lastSerial = m_nextSerial - 1;
    PermissionWatcher *next = m_first;
    // Handling an event can start another delivery, so cursors form a stack and each frame pops
    // its own.
    m_cursors.push_back(&next);
    // A decision may throw what the storage throws; the cursor must not
    // outlive this frame.
    struct CursorGuard
    {
        std::vector<PermissionWatcher **> &cursors;
        ~CursorGuard() { cursors.pop_back(); }
    } guard {m_cursors};
    while (PermissionWatcher *watcher = next) {
        // If m_nextSerial was 5 at the start, lastSerial is 4; a watcher added meanwhile gets 5
        // and waits for the next event.
        if (watcher->m_relaySerial > lastSerial)
            break;
        // Moves on before the call, because the watcher may be removed while it handles the event
        // and must not be read afterwards.
        next = watcher->m_relayNext;
        watcher->onEngineEvent(event);
    }
}

} // namespace permission_watchers_impl
