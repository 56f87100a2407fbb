#pragma once

#include "PermissionWatcher.h"

// May the user open an issue in the room. Issues live in the main thread
// only.
class CreateIssuesPermissionWatcher : public PermissionWatcher
{
public:
    CreateIssuesPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine,
                                  QObject *parent);

    static Permission decide(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine);

    CreateIssuesPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
};
