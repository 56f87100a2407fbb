#pragma once

#include "PermissionWatcher.h"

#include <QList>

// May the user add the target to every one of several public rooms; the
// first room refused gives the answer.
class AddUserToPublicRoomsPermissionWatcher : public PermissionWatcher
{
public:
    AddUserToPublicRoomsPermissionWatcher(qint64 targetUserId, const QList<qint64> &roomIds,
                                          qint64 userId, Engine *engine, QObject *parent = nullptr);

    static Permission decide(qint64 targetUserId, const QList<qint64> &roomIds, qint64 userId,
                             Engine *engine);

    AddUserToPublicRoomsPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    const qint64 m_targetUserId;
    const QList<qint64> m_roomIds;
};
