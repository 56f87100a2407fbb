#pragma once

#include <QObject>

#include "ClientType.h"

class GreenTimer;
class QuorixServerOptions;
class UserSession;

// Ends a session that has been quiet for the time its client type allows.
// Desktop sessions never expire by time: they end with their last
// connection.
class UserSessionExpirer : public QObject
{
    Q_OBJECT
public:
    // The session is also the parent. The countdown runs from the last
    // activity, so that a session brought back from storage keeps its age.
    UserSessionExpirer(UserSession *userSession, const QuorixServerOptions &options,
                       qint64 lastActivityUtcMillis);

    // -1 for client types without a time-out.
    static qint64 timeoutInMillisByClientType(ClientType clientType,
                                              const QuorixServerOptions &options);

    // Records activity now and restarts the countdown.
    void touch();
    qint64 lastActivityUtcMillis() const { return m_lastActivityUtcMillis; }

public slots:
    void onExpireTimeout();

private:
    UserSession *const m_userSession;
    qint64 m_lastActivityUtcMillis;
    qint64 m_timeoutInMillis;
    GreenTimer *m_timer = nullptr;
};
