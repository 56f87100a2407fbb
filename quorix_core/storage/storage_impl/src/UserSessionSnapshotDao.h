/*
 * Lets callers list, add and delete saved sessions; there is no update, and a single session is
 * addressed by its binary id.
 */
#pragma once

#include <QByteArray>
#include <QList>

class UserSessionSnapshot;

// The USER_SESSION_SNAPSHOT table: logged-in sessions kept across restarts.
class UserSessionSnapshotDao
{
public:
    virtual ~UserSessionSnapshotDao() = default;

    virtual QList<UserSessionSnapshot> allUserSessionSnapshots() const = 0;
    virtual void insertUserSessionSnapshot(const UserSessionSnapshot &snapshot) = 0;
    virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
    virtual void deleteAllUserSessionSnapshots() = 0;
};
