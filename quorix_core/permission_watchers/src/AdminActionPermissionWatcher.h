#pragma once

#include "PermissionWatcher.h"

// May the user do what only administrators may: active administrators.
class AdminActionPermissionWatcher : public PermissionWatcher
{
public:
    AdminActionPermissionWatcher(qint64 userId, Engine *engine, QObject *parent = nullptr);

    static Permission decide(qint64 userId, Engine *engine);

    AdminActionPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};
