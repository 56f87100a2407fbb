/*
 * Tallies emissions through a connection that has the counter as its context object, so it ends
 * when the counter is destroyed.
 */
#pragma once

#include "PermissionWatcher.h"

#include <QObject>

// Counts a watcher's changed() signals.
class ChangeCounter : public QObject
{
public:
    explicit ChangeCounter(PermissionWatcher *watcher)
    {
        connect(watcher, &PermissionWatcher::changed, this, [this] { ++m_count; });
    }
    int count() const { return m_count; }
    void clear() { m_count = 0; }

private:
    int m_count = 0;
};
