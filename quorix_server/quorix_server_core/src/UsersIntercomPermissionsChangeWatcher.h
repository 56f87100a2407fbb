#pragma once

#include <QList>
#include <QObject>

class EngineEvent;
class QuorixServer;
class UserSession;

// Keeps each session's intercom summary within what its user may do: when
// the user's memberships (with their personal rights), a room's own rights,
// the user's administrator role or status, or the basic intercom rights
// change, the rooms the user may no longer listen, talk, watch or stream in
// leave the summary.
class UsersIntercomPermissionsChangeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit UsersIntercomPermissionsChangeWatcher(QuorixServer *server);

public slots:
    void onEngineEvent(const EngineEvent &event);

private:
    void refresh(const QList<UserSession *> &sessions) const;

    QuorixServer *m_server;
};
