#pragma once

#include <QByteArray>
#include <QList>

// The live user sessions as connection lookups need them: by id only, so
// that connections know nothing else of the sessions. The user-session
// pool answers these.
class UserSessionLookup
{
public:
    virtual ~UserSessionLookup();

    virtual bool containsUserSession(const QByteArray &userSessionId) const = 0;
    virtual QList<QByteArray> allUserSessionIds() const = 0;
    // The user's sessions, the most recently created first.
    virtual QList<QByteArray> findUserSessionIdsByUserId(qint64 userId) const = 0;
    // Changes whenever a session comes or goes. Lists of connections built
    // from these answers are kept under it.
    virtual quint64 userSessionGeneration() const = 0;

protected:
    // A value no lookup of the process has had before: a lookup made at
    // the address of a gone one never matches what was kept for that one.
    static quint64 newUserSessionGeneration();
};
