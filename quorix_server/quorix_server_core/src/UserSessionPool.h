#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ClientType.h"
#include "QuorixServerOptions.h"
#include "UserSessionLookup.h"

class Engine;
class TcpConnection;
class TcpConnectionPool;
class UserSession;

// Owns every live user session, finds them by id, by id hash and by user,
// and relays each session's changes as one signal of its own.
class UserSessionPool : public QObject, public UserSessionLookup
{
    Q_OBJECT
public:
    UserSessionPool(const QuorixServerOptions &options, Engine *engine,
                    TcpConnectionPool *tcpConnectionPool, QObject *parent);
    // Sessions end here without a word to the pool's listeners: their stored
    // snapshots must survive a shutdown.
    ~UserSessionPool() override;

    // lastActivityUtcMillis -1 means now; a session restored from storage
    // passes its stored last access, so that it keeps its age.
    UserSession *createUserSession(qint64 userId, const QByteArray &userSessionId,
                                   ClientType clientType, const QString &clientDeviceToken,
                                   const QString &voIpDeviceToken,
                                   const QByteArray &pushNotificationEncryptionKey,
                                   bool isClientSignedByProductionCertificate,
                                   qint64 lastActivityUtcMillis = -1);

    UserSession *findUserSessionByUserSessionId(const QByteArray &userSessionId) const;
    UserSession *findUserSessionByUserSessionIdHash(const QByteArray &userSessionIdHash) const;
    // The most recently created first.
    QList<UserSession *> findUserSessionsByUserId(qint64 userId) const;
    // An id given twice gives its sessions twice.
    QList<UserSession *> findUserSessionsByUserIds(const QList<qint64> &userIds) const;
    // Each session once, rooms in the given order.
    QList<UserSession *> findUserSessionsByRoomIds(const QList<qint64> &roomIds) const;
    // The sessions of findUserSessionsByRoomIds with the one room whose
    // client device token is not empty, in the same order: those a new
    // message may be pushed to. Without any such session no member is
    // looked at.
    QList<UserSession *> findUserSessionsWithClientDeviceTokenByRoomId(qint64 roomId) const;
    QList<UserSession *> allUserSessions() const;
    int numberOfUserSessions() const { return int(m_userSessionsByUserSessionId.size()); }

    bool containsUserSession(const QByteArray &userSessionId) const override;
    QList<QByteArray> allUserSessionIds() const override;
    QList<QByteArray> findUserSessionIdsByUserId(qint64 userId) const override;
    quint64 userSessionGeneration() const override { return m_userSessionGeneration; }

signals:
    void userSessionCreated(UserSession *userSession);
    void userSessionIsAboutToBeDestroyed(UserSession *userSession);
    void userSessionIdleStateChanged(UserSession *userSession);
    void userSessionUserIntercomSummaryChanged(UserSession *userSession);
    void userSessionClientSettingsChanged(UserSession *userSession);
    void userSessionUdpCryptKeyChanged(UserSession *userSession);
    void userSessionClientDeviceTokenChanged(UserSession *userSession);
    void userSessionVoIpDeviceTokenChanged(UserSession *userSession);
    void userSessionPushNotificationEncryptionKeyChanged(UserSession *userSession);
    void lastConnectionForUserSessionIsAboutToBeDestroyed(UserSession *userSession);
    // From the destructor, while every session still lives: the last chance
    // to keep what they hold.
    void isAboutToBeDestroyed();

public slots:
    void onUserSessionIsAboutToBeDestroyed(UserSession *userSession);
    void onUserSessionIdleStateChanged();
    void onUserSessionUserIntercomSummaryChanged();
    void onConnectionIsAboutToBeDestroyed(TcpConnection *connection);

private:
    void addUserSession(UserSession *userSession);
    // In member order, each user's sessions newest first.
    QList<UserSession *> sessionsOfRoom(const QMultiHash<qint64, UserSession *> &sessionsByUserId,
                                        qint64 roomId) const;

    QuorixServerOptions m_options;
    Engine *m_engine;
    // Outlives the pool in the server; guarded for the other orders.
    QPointer<TcpConnectionPool> m_tcpConnectionPool;
    QHash<QByteArray, UserSession *> m_userSessionsByUserSessionId;
    QHash<QByteArray, UserSession *> m_userSessionsByUserSessionIdHash;
    QMultiHash<qint64, UserSession *> m_userSessionsByUserId;
    // The part of m_userSessionsByUserId whose client device token is not
    // empty; a session's token never changes.
    QMultiHash<qint64, UserSession *> m_userSessionsWithClientDeviceTokenByUserId;
    // Changed right after every change of the indexes.
    quint64 m_userSessionGeneration = newUserSessionGeneration();
};
