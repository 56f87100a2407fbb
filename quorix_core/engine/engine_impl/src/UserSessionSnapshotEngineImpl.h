/*
 * Keeps snapshots of user sessions in the storage, one per session, so that they can be saved and
 * later taken back.
 */
#pragma once

#include "UserSessionSnapshotEngine.h"

class EngineEvent;
class Storage;

namespace engine_impl {

class EngineImpl;

class UserSessionSnapshotEngineImpl : public UserSessionSnapshotEngine
{
    Q_OBJECT
public:
    UserSessionSnapshotEngineImpl(Storage *storage, EngineImpl *engine);

    // Empties the table as it reads it, so a second call returns nothing until something is saved
    // again.
    QList<UserSessionSnapshot> takeAllUserSessionSnapshots() override;
    // Replaces the whole table: an empty list clears it.
    void saveUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) override;
    void saveUserSessionSnapshot(const UserSessionSnapshot &snapshot) override;
    void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;

signals:
    // Declared like every sub-engine's; the snapshots are never announced.
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
