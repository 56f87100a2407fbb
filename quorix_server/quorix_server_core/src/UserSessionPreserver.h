#pragma once

#include <QObject>

#include "ClientType.h"
#include "QuorixServerOptions.h"
#include "UserSessionSnapshot.h"

class Engine;
class GreenTimer;
class UserSession;
class UserSessionPool;

// Keeps the sessions of mobile clients with a push token and of web clients
// in the database, so that they survive a restart of the server; desktop
// sessions end with the process.
class UserSessionPreserver : public QObject
{
    Q_OBJECT
public:
    // Restores the stored sessions in the first pass of the event loop.
    UserSessionPreserver(const QuorixServerOptions &options, Engine *engine,
                         UserSessionPool *userSessionPool, QObject *parent);

    static bool isPreservable(const UserSession *userSession);
    // Whether sessions of the client type are ever preserved (some only with
    // a device token).
    static bool canBePreserved(ClientType clientType);
    static UserSessionSnapshot userSessionSnapshot(const UserSession *userSession);
    bool isUserSessionSnapshotExpired(const UserSessionSnapshot &snapshot,
                                      qint64 nowUtcMillis) const;

    void saveUserSessionSnapshot(UserSession *userSession);
    void saveAllUserSessionSnapshots();
    void restoreUserSessionsFromSnapshots();

private:
    static constexpr qint64 kSaveAllIntervalMillis = 60000;

    QuorixServerOptions m_options;
    Engine *m_engine;
    UserSessionPool *m_userSessionPool;
    GreenTimer *m_timer;
};
