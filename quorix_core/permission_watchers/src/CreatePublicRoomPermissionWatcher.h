/*
 * Needs just a user and an engine, and serves as base for a watcher that adds a room and calls
 * this decide() last.
 */
#pragma once

#include "PermissionWatcher.h"

// May the user create a public room.
class CreatePublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    CreatePublicRoomPermissionWatcher(qint64 userId, Engine *engine, QObject *parent = nullptr);

    static Permission decide(qint64 userId, Engine *engine);

    CreatePublicRoomPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};
