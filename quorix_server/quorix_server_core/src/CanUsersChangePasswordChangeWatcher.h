#pragma once

#include <QObject>

class EngineEvent;
class QuorixServer;

// Once nobody may change a password any more, nobody is asked to: the demand
// is withdrawn from every user when the basic global right becomes denied.
class CanUsersChangePasswordChangeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit CanUsersChangePasswordChangeWatcher(QuorixServer *server);

public slots:
    void onEngineEvent(const EngineEvent &event);

private:
    QuorixServer *m_server;
};
