#include "UserSessionSnapshotEngineImpl.h"

#include "EngineImpl.h"
#include "Storage.h"
#include "User.h"
#include "UserDao.h"
#include "UserSessionSnapshotDao.h"

#include <QDebug>
#include <QHash>
#include <QSet>

namespace engine_impl {

UserSessionSnapshotEngineImpl::UserSessionSnapshotEngineImpl(Storage *storage, EngineImpl *engine)
    : UserSessionSnapshotEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

QList<UserSessionSnapshot> UserSessionSnapshotEngineImpl::takeAllUserSessionSnapshots()
{
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    const QList<UserSessionSnapshot> snapshots = dao->allUserSessionSnapshots();
    dao->deleteAllUserSessionSnapshots();
    return snapshots;
}

void UserSessionSnapshotEngineImpl::saveUserSessionSnapshots(
    const QList<UserSessionSnapshot> &snapshots)
{
    // Everything is decided before the first write. Each user is looked up
    // once, however many sessions he has: far fewer reads than the whole
    // user table while most users have no session. A session given twice
    // keeps its first snapshot, since the table holds one row per session.
    QHash<qint64, bool> userExists;
    QSet<QByteArray> userSessionIds;
    QList<const UserSessionSnapshot *> toInsert;
    toInsert.reserve(snapshots.size());
    for (const UserSessionSnapshot &snapshot : snapshots) {
        auto known = userExists.find(snapshot.userId());
        if (known == userExists.end()) {
            known = userExists.insert(
                snapshot.userId(),
                !m_storage->userDao()->findUserByUserId(snapshot.userId()).isNull());
        }
        if (!known.value()) {
            continue;
        }
        if (userSessionIds.contains(snapshot.userSessionId())) {
            QMessageLogger().critical()
                << "UserSessionSnapshot given twice for one session of userId="
                << snapshot.userId();
            continue;
        }
        userSessionIds.insert(snapshot.userSessionId());
        toInsert.append(&snapshot);
    }
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    dao->deleteAllUserSessionSnapshots();
    for (const UserSessionSnapshot *snapshot : toInsert) {
        dao->insertUserSessionSnapshot(*snapshot);
    }
}

void UserSessionSnapshotEngineImpl::saveUserSessionSnapshot(const UserSessionSnapshot &snapshot)
{
    const bool userExists = !m_storage->userDao()->findUserByUserId(snapshot.userId()).isNull();
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    // The session's old snapshot goes even when the user is gone: it must not
    // be restored either.
    dao->deleteUserSessionSnapshotByUserSessionId(snapshot.userSessionId());
    if (userExists) {
        dao->insertUserSessionSnapshot(snapshot);
    }
}

void UserSessionSnapshotEngineImpl::deleteUserSessionSnapshotByUserSessionId(
    const QByteArray &userSessionId)
{
    m_storage->userSessionSnapshotDao()->deleteUserSessionSnapshotByUserSessionId(userSessionId);
}

} // namespace engine_impl
