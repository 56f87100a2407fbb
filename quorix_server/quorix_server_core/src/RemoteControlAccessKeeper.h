#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class Engine;
class EngineEvent;
class TcpConnectionPool;
class UserSession;
class UserSessionPool;

// The remote-control grants of one screen-sharing session: per room, the
// users it lets control its screen. Every change is told to the users
// concerned; the grants go when the sharing or the session ends, and a
// user's grants in a room go when either side leaves that room or the
// account is suspended or deleted. They are never stored.
class RemoteControlAccessKeeper : public QObject
{
public:
    RemoteControlAccessKeeper(UserSessionPool *userSessionPool,
                              TcpConnectionPool *tcpConnectionPool, Engine *engine,
                              const QByteArray &userSessionId);
    ~RemoteControlAccessKeeper() override;

    // Replaces the room's grants; an empty list withdraws them.
    void setRemoteControlEnabled(qint64 roomId, const QList<qint64> &userIds);
    void onScreenSharingFinished(qint64 roomId);
    bool hasRemoteControlAccess(qint64 userId, qint64 roomId) const;

private:
    void onEngineEvent(const EngineEvent &event);
    // The user's grant in the room, or the room's grants when the user is
    // the sharer's.
    void withdrawUserInRoom(qint64 userId, qint64 roomId);
    void withdrawUser(qint64 userId);
    void onUserSessionCreated(UserSession *userSession);
    void onUserSessionIsAboutToBeDestroyed(UserSession *userSession);
    void notifyNewUserSession(const QByteArray &userSessionId);
    void disableAll();
    // The sharer's user, or -1 once its session has left the pool.
    qint64 allowerUserId() const;
    void send(qint64 roomId, const QList<qint64> &enabledUserIds,
              const QList<qint64> &receiverUserIds) const;
    void updateSessionWatch();

    QPointer<UserSessionPool> m_userSessionPool;
    QPointer<TcpConnectionPool> m_tcpConnectionPool;
    Engine *m_engine;
    QByteArray m_userSessionId;
    QMap<qint64, QList<qint64>> m_enabledUserIdsByRoomId;
    QMetaObject::Connection m_userSessionCreatedConnection;
    QMetaObject::Connection m_userSessionIsAboutToBeDestroyedConnection;
    QMetaObject::Connection m_engineEventConnection;
};
