#pragma once

#include "PermissionWatcher.h"

// May the user search the directory of users: administrators, and anyone
// while the server's basic rights let users create rooms.
class SearchUserPermissionWatcher : public PermissionWatcher
{
public:
    SearchUserPermissionWatcher(qint64 userId, Engine *engine, QObject *parent = nullptr);

    static Permission decide(qint64 userId, Engine *engine);

    SearchUserPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};
