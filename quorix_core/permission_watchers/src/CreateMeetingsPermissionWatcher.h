#pragma once

#include "PermissionWatcher.h"

// May the user schedule a meeting in the room. Meetings live in the main thread
// only.
class CreateMeetingsPermissionWatcher : public PermissionWatcher
{
public:
    CreateMeetingsPermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId,
                                    Engine *engine, QObject *parent);

    static Permission decide(qint64 roomId, bool isInDiscussion, qint64 userId, Engine *engine);

    CreateMeetingsPermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    bool m_isInDiscussion;
};
