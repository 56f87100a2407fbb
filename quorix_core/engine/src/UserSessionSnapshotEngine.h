#pragma once

#include "UserSessionSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// The logged-in sessions kept across a restart. Announces nothing: the
// snapshots are the server core's own bookkeeping.
class UserSessionSnapshotEngine : public QObject
{
    Q_OBJECT
public:
    explicit UserSessionSnapshotEngine(QObject *parent = nullptr);
    ~UserSessionSnapshotEngine() override;

    // Hands every stored snapshot out once: they are deleted on the way.
    virtual QList<UserSessionSnapshot> takeAllUserSessionSnapshots() = 0;
    // Replaces the stored set; snapshots of users that are gone are dropped.
    virtual void saveUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) = 0;
    virtual void saveUserSessionSnapshot(const UserSessionSnapshot &snapshot) = 0;
    virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
};
