#pragma once

#include "PermissionWatcher.h"

// May the user give another user the administrator role or take it away:
// active administrators only, and only as a change.
class SetUserAdminRolePermissionWatcher : public PermissionWatcher
{
public:
    SetUserAdminRolePermissionWatcher(qint64 targetUserId, bool isAdmin, qint64 userId,
                                      Engine *engine, QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, bool isAdmin, qint64 userId, Engine *engine);

    SetUserAdminRolePermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
    const bool m_isAdmin;
};
