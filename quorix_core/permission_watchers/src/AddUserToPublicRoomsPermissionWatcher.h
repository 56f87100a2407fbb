#pragma once

#include "impl/PermissionRule.h"

#include <QList>

// May the user add the target to every one of several public rooms; the
// first room refused gives the answer.
class AddUserToPublicRoomsPermissionWatcher
    : public permission_watchers_impl::PermissionRule<AddUserToPublicRoomsPermissionWatcher, qint64,
                                                      QList<qint64>>
{
public:
    // Takes (targetUserId, roomIds, userId, engine, parent = nullptr).
    using PermissionRule::PermissionRule;

    static Permission decide(qint64 targetUserId, const QList<qint64> &roomIds, qint64 userId,
                             Engine *engine);

    AddUserToPublicRoomsPermissionWatcher *clone(QObject *parent) const override
    {
        return cloneRule(parent);
    }
};
