#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include "PresenceStatus.h"

class QuorixServer;
class TcpConnection;
class UserSession;

// Decides the presence that other users see for each user from the status
// the user chose, the user's sessions, their idleness and connections, and
// the user's intercom audio; announces every change of it to the users who
// share a room with the user and to the administrators. What it knows lives
// in memory only.
class PresenceStatusManager : public QObject
{
    Q_OBJECT
public:
    explicit PresenceStatusManager(QuorixServer *server);

    void setPresenceStatus(qint64 userId, PresenceStatus presenceStatus);
    // Computed and kept without an announcement when not known yet.
    PresenceStatus finalPresenceStatus(qint64 userId);

public slots:
    void onUserSessionIdSet(TcpConnection *connection);
    void scheduleRefresh(UserSession *userSession);
    void scheduleRefreshByUserId(qlonglong userId);
    void refreshFinalPresenceStatus(qlonglong userId);

private:
    PresenceStatus computeFinalPresenceStatus(qint64 userId) const;
    bool isEveryUserSessionIsIdleOrNoConnections(const QList<UserSession *> &sessions) const;

    QuorixServer *m_server;
    QHash<qint64, PresenceStatus> m_chosenPresenceStatuses;
    QHash<qint64, PresenceStatus> m_finalPresenceStatuses;
};
