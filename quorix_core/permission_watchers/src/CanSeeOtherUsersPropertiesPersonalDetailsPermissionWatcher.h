#pragma once

#include "PermissionWatcher.h"

// May the user see the personal fields of other users' profiles.
class CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher : public PermissionWatcher
{
public:
    CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(qint64 userId, Engine *engine,
                                                               QObject *parent = nullptr);

    static Permission decide(qint64 userId, Engine *engine);

    CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher *
    clone(QObject *parent) const override;
    Permission determinePermission() const override;
};
