#pragma once

#include <QObject>

#include "UserIntercomSummary.h"

class QuorixServer;
class UserSession;

// Merges the intercom summaries of all sessions of a user into the one that
// other users see, and announces it to the users who share a room whenever
// a session's summary changes. The summaries themselves live in the
// sessions.
class IntercomSummaryManager : public QObject
{
    Q_OBJECT
public:
    explicit IntercomSummaryManager(QuorixServer *server);

    // Never null: a user without sessions has four empty room lists.
    UserIntercomSummary userIntercomSummary(qint64 userId) const;

public slots:
    void onUserSessionIsAboutToBeDestroyed(UserSession *userSession);
    void onUserSessionUserIntercomSummaryChanged(UserSession *userSession);

private:
    QuorixServer *m_server;
};
