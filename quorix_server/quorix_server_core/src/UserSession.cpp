#include "UserSession.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include <memory>

#include "AesCrypt.h"
#include "Engine.h"
#include "NetworkMessage.h"
#include "RemoteControlAccessKeeper.h"
#include "SvcVideoQualityManager.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "prime/ByteArrayUtil.h"
#include "prime/GreenTimer.h"

namespace {

UserIntercomSummary emptyIntercomSummary(qint64 userId)
{
    return UserIntercomSummary(userId, {}, {}, {}, {});
}

} // namespace

UserSession::UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                         const QString &clientDeviceToken, const QString &voIpDeviceToken,
                         const QByteArray &pushNotificationEncryptionKey,
                         bool isClientSignedByProductionCertificate,
                         const QuorixServerOptions &options, Engine *engine,
                         TcpConnectionPool *tcpConnectionPool, qint64 lastActivityUtcMillis,
                         UserSessionPool *userSessionPool)
    : QObject(userSessionPool)
    , m_userId(userId)
    , m_userSessionId(userSessionId)
    , m_userSessionIdHash(client_server_protocol::NetworkMessage::userSessionIdHash(userSessionId))
    , m_userSessionCreatedUtcInMillis(QDateTime::currentMSecsSinceEpoch())
    , m_clientType(clientType)
    , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
    , m_tcpConnectionPool(tcpConnectionPool)
    , m_userName(engine ? engine->userEngine()->findUserByUserId(userId).userName() : QString())
    , m_expirer(new UserSessionExpirer(this, options, lastActivityUtcMillis))
    , m_svcVideoQualityManager(new SvcVideoQualityManager(this))
    , m_remoteControlAccessKeeper(std::make_unique<RemoteControlAccessKeeper>(
          userSessionPool, tcpConnectionPool, engine, m_userSessionId))
    , m_udpCryptKeyRenewalTimer(new GreenTimer(this))
    , m_userIntercomSummary(emptyIntercomSummary(userId))
    , m_clientDeviceToken(clientDeviceToken)
    , m_voIpDeviceToken(voIpDeviceToken)
    , m_pushNotificationEncryptionKey(pushNotificationEncryptionKey)
{
    m_udpCryptKeyRenewalTimer->setSingleShot(true);
    m_udpCryptKeyRenewalTimer->setInterval(kUdpCryptKeyRenewalIntervalMillis);
    connect(m_udpCryptKeyRenewalTimer, &GreenTimer::timeout, this, &UserSession::renewUdpCryptKey);
    // After the constructor: the pool announces the session first, so that
    // the key's change reaches listeners that know it.
    QTimer::singleShot(0, this, &UserSession::renewUdpCryptKey);
    qDebug().noquote() << QStringLiteral("UserSession created (userId: %1)").arg(m_userId);
}

UserSession::~UserSession()
{
    emit isAboutToBeDestroyed(this);
    m_remoteControlAccessKeeper.reset();
    if (m_tcpConnectionPool) {
        const TcpConnectionList connections
            = m_tcpConnectionPool->connectionsByUserSessionId(m_userSessionId);
        for (TcpConnection *connection : connections) {
            // At once: no connection may outlive the session it speaks for.
            std::unique_ptr<TcpConnection> doomed(connection);
        }
    }
    qDebug().noquote() << "UserSession destroyed for user \"" + m_userName + "\" ("
            + m_clientType.name() + ")";
}

QByteArray UserSession::generateUserSessionId()
{
    // The id is the only credential a reconnecting client shows: it comes
    // from the system's secure source, never from a seeded generator.
    return ByteArrayUtil::random(kUserSessionIdSize);
}

QString UserSession::voIpDeviceToken() const
{
    return m_clientType == ClientType::Android ? m_clientDeviceToken : m_voIpDeviceToken;
}

void UserSession::setIdleState(bool isIdle)
{
    if (m_isIdle == isIdle) {
        return;
    }
    m_isIdle = isIdle;
    emit idleStateChanged();
}

void UserSession::setUserSessionSettings(const UserSessionSettings &userSessionSettings)
{
    if (m_userSessionSettings == userSessionSettings) {
        return;
    }
    m_userSessionSettings = userSessionSettings;
    emit userSessionSettingsChanged(this);
}

void UserSession::setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary)
{
    if (m_userIntercomSummary == userIntercomSummary) {
        return;
    }
    m_userIntercomSummary = userIntercomSummary;
    emit userIntercomSummaryChanged();
}

void UserSession::setVoIpDeviceToken(const QString &voIpDeviceToken)
{
    if (m_voIpDeviceToken == voIpDeviceToken) {
        return;
    }
    m_voIpDeviceToken = voIpDeviceToken;
    emit voIpDeviceTokenChanged(this);
}

void UserSession::setPushNotificationEncryptionKey(const QByteArray &pushNotificationEncryptionKey)
{
    if (m_pushNotificationEncryptionKey == pushNotificationEncryptionKey) {
        return;
    }
    m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
    emit pushNotificationEncryptionKeyChanged(this);
}

UserSessionInfo UserSession::toUserSessionInfo() const
{
    quint32 ipV4Address = 0;
    if (m_tcpConnectionPool) {
        const TcpConnectionList connections
            = m_tcpConnectionPool->connectionsByUserSessionId(m_userSessionId);
        if (!connections.isEmpty()) {
            bool isIpV4 = false;
            const quint32 address = connections.first()->peerAddress().toIPv4Address(&isIpV4);
            if (isIpV4) {
                ipV4Address = address;
            }
        }
    }
    return UserSessionInfo(m_userSessionIdHash, m_userSessionCreatedUtcInMillis, ipV4Address,
                           m_clientType);
}

void UserSession::onLastTcpConnectionForThisSessionIsAboutToBeDestroyed()
{
    setUserIntercomSummary(emptyIntercomSummary(m_userId));
    setUserSessionSettings(UserSessionSettings());
    if (m_clientType.isMobile() && !m_clientDeviceToken.isEmpty()) {
        // Still reachable by push notifications; the client may come back
        // with the same session.
        m_roundTripTimeList.clear();
        return;
    }
    qDebug().noquote() << "The" << m_clientType.name()
                       << "client UserSession will be deleted because the last TcpConnection with "
                          "the client was destroyed.";
    deleteLater();
}

void UserSession::renewUdpCryptKey()
{
    m_udpCryptKey = AesCrypt::generateKey();
    m_udpCryptKeyRenewalTimer->start();
    emit udpCryptKeyChanged(this);
}
