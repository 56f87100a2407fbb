#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "ClientType.h"
#include "RoundTripTimeList.h"
#include "TcpConnectionPool.h"
#include "UserIntercomSummary.h"
#include "UserSessionInfo.h"
#include "UserSessionSettings.h"

class Engine;
class GreenTimer;
class QuorixServerOptions;
class RemoteControlAccessKeeper;
class SvcVideoQualityManager;
class TcpConnectionPool;
class UserSessionExpirer;
class UserSessionPool;

// One logged-in client installation of one user. It outlives the client's
// connections: they bind to it by its random id and come and go.
class UserSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUserSessionIdSize = 32;

    // lastActivityUtcMillis is now for a login and the stored last access for
    // a session brought back after a restart. The pool is also the parent.
    UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                const QString &clientDeviceToken, const QString &voIpDeviceToken,
                const QByteArray &pushNotificationEncryptionKey,
                bool isClientSignedByProductionCertificate, const QuorixServerOptions &options,
                Engine *engine, TcpConnectionPool *tcpConnectionPool, qint64 lastActivityUtcMillis,
                UserSessionPool *userSessionPool);
    ~UserSession() override;

    static QByteArray generateUserSessionId();

    qint64 userId() const { return m_userId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
    qint64 userSessionCreatedUtcInMillis() const { return m_userSessionCreatedUtcInMillis; }
    ClientType clientType() const { return m_clientType; }
    bool isClientSignedByProductionCertificate() const
    {
        return m_isClientSignedByProductionCertificate;
    }
    UserSessionExpirer *expirer() const { return m_expirer; }
    SvcVideoQualityManager *svcVideoQualityManager() const { return m_svcVideoQualityManager; }
    RemoteControlAccessKeeper *remoteControlAccessKeeper() const
    {
        return m_remoteControlAccessKeeper.get();
    }
    const UserSessionSettings &userSessionSettings() const { return m_userSessionSettings; }
    bool isIdle() const { return m_isIdle; }
    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
    RoundTripTimeList &roundTripTimeList() { return m_roundTripTimeList; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    // An Android client's push token also serves for calls.
    QString voIpDeviceToken() const;
    const QByteArray &pushNotificationEncryptionKey() const
    {
        return m_pushNotificationEncryptionKey;
    }
    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

    void setIdleState(bool isIdle);
    void setUserSessionSettings(const UserSessionSettings &userSessionSettings);
    void setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary);
    void setVoIpDeviceToken(const QString &voIpDeviceToken);
    void setPushNotificationEncryptionKey(const QByteArray &pushNotificationEncryptionKey);

    UserSessionInfo toUserSessionInfo() const;

    void onLastTcpConnectionForThisSessionIsAboutToBeDestroyed();

signals:
    void isAboutToBeDestroyed(UserSession *userSession);
    void idleStateChanged();
    void userIntercomSummaryChanged();
    void userSessionSettingsChanged(UserSession *userSession);
    void udpCryptKeyChanged(UserSession *userSession);
    // The device token is fixed for the session's life: never emitted.
    void clientDeviceTokenChanged(UserSession *userSession);
    void voIpDeviceTokenChanged(UserSession *userSession);
    void pushNotificationEncryptionKeyChanged(UserSession *userSession);

public slots:
    void renewUdpCryptKey();

private:
    static constexpr qint64 kUdpCryptKeyRenewalIntervalMillis = 3600000;

    qint64 m_userId;
    QByteArray m_userSessionId;
    QByteArray m_userSessionIdHash;
    qint64 m_userSessionCreatedUtcInMillis;
    ClientType m_clientType;
    bool m_isClientSignedByProductionCertificate;
    QPointer<TcpConnectionPool> m_tcpConnectionPool;
    // Read once while the engine is sure to live: the destructor's log line
    // may run after the engine is gone.
    QString m_userName;
    UserSessionExpirer *m_expirer;
    SvcVideoQualityManager *m_svcVideoQualityManager;
    // Out of the object tree: it must go before the session's connections,
    // while its last events can still be sent.
    std::unique_ptr<RemoteControlAccessKeeper> m_remoteControlAccessKeeper;
    GreenTimer *m_udpCryptKeyRenewalTimer;
    UserSessionSettings m_userSessionSettings;
    bool m_isIdle = false;
    UserIntercomSummary m_userIntercomSummary;
    RoundTripTimeList m_roundTripTimeList;
    QString m_clientDeviceToken;
    QString m_voIpDeviceToken;
    QByteArray m_pushNotificationEncryptionKey;
    QByteArray m_udpCryptKey;
};
