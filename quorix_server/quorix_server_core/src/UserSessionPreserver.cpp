#include "UserSessionPreserver.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include "Engine.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "UserSessionSnapshotEngine.h"
#include "prime/GreenTimer.h"

UserSessionPreserver::UserSessionPreserver(const QuorixServerOptions &options, Engine *engine,
                                           UserSessionPool *userSessionPool, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_engine(engine)
    , m_userSessionPool(userSessionPool)
    , m_timer(new GreenTimer(this))
{
    connect(m_userSessionPool, &UserSessionPool::userSessionCreated, this,
            &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionClientDeviceTokenChanged, this,
            &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionVoIpDeviceTokenChanged, this,
            &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged,
            this, &UserSessionPreserver::saveUserSessionSnapshot);
    connect(m_userSessionPool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            [this](UserSession *userSession) {
                // Desktop sessions never have a snapshot: their end needs no
                // write.
                if (!canBePreserved(userSession->clientType())) {
                    return;
                }
                m_engine->userSessionSnapshotEngine()->deleteUserSessionSnapshotByUserSessionId(
                    userSession->userSessionId());
            });
    // At shutdown every session is written once more, while the engine
    // still takes writes and before the storage closes: the sessions' last
    // activity then reaches the next start.
    connect(m_userSessionPool, &UserSessionPool::isAboutToBeDestroyed, this,
            &UserSessionPreserver::saveAllUserSessionSnapshots);

    connect(m_timer, &GreenTimer::timeout, this,
            &UserSessionPreserver::saveAllUserSessionSnapshots);
    m_timer->setInterval(kSaveAllIntervalMillis);
    m_timer->start();

    QTimer::singleShot(0, this, &UserSessionPreserver::restoreUserSessionsFromSnapshots);
}

bool UserSessionPreserver::canBePreserved(ClientType clientType)
{
    return clientType == ClientType::Web || clientType.isMobile();
}

bool UserSessionPreserver::isPreservable(const UserSession *userSession)
{
    const ClientType clientType = userSession->clientType();
    if (clientType == ClientType::Web) {
        return true;
    }
    return clientType.isMobile() && !userSession->clientDeviceToken().isEmpty();
}

UserSessionSnapshot UserSessionPreserver::userSessionSnapshot(const UserSession *userSession)
{
    return UserSessionSnapshot(
        userSession->userSessionId(), userSession->userId(),
        UserSessionSnapshotProperties(userSession->clientType(), userSession->clientDeviceToken(),
                                      userSession->voIpDeviceToken(),
                                      userSession->pushNotificationEncryptionKey(),
                                      userSession->isClientSignedByProductionCertificate()),
        userSession->expirer()->lastActivityUtcMillis());
}

bool UserSessionPreserver::isUserSessionSnapshotExpired(const UserSessionSnapshot &snapshot,
                                                        qint64 nowUtcMillis) const
{
    const qint64 timeout = UserSessionExpirer::timeoutInMillisByClientType(
        snapshot.properties().clientType(), m_options);
    if (timeout == -1) {
        qCritical() << "Timeout is not defined, consider the UserSessionSnapshot expired";
        return true;
    }
    return snapshot.lastAccessedByClientUtcMillis() + timeout < nowUtcMillis;
}

void UserSessionPreserver::saveUserSessionSnapshot(UserSession *userSession)
{
    if (!isPreservable(userSession)) {
        return;
    }
    m_engine->userSessionSnapshotEngine()->saveUserSessionSnapshot(
        userSessionSnapshot(userSession));
}

void UserSessionPreserver::saveAllUserSessionSnapshots()
{
    QList<UserSessionSnapshot> snapshots;
    for (const UserSession *userSession : m_userSessionPool->allUserSessions()) {
        if (isPreservable(userSession)) {
            snapshots.append(userSessionSnapshot(userSession));
        }
    }
    m_engine->userSessionSnapshotEngine()->saveUserSessionSnapshots(snapshots);
}

void UserSessionPreserver::restoreUserSessionsFromSnapshots()
{
    const QList<UserSessionSnapshot> snapshots
        = m_engine->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int restoredCount = 0;
    for (const UserSessionSnapshot &snapshot : snapshots) {
        if (isUserSessionSnapshotExpired(snapshot, now)) {
            continue;
        }
        const UserSessionSnapshotProperties &properties = snapshot.properties();
        // The stored last access, not now: a restart must not lengthen a
        // session's life.
        m_userSessionPool->createUserSession(
            snapshot.userId(), snapshot.userSessionId(), properties.clientType(),
            properties.clientDeviceToken(), properties.voIpDeviceToken(),
            properties.pushNotificationEncryptionKey(),
            properties.isClientSignedByProductionCertificate(),
            snapshot.lastAccessedByClientUtcMillis());
        ++restoredCount;
    }
    if (restoredCount > 0) {
        qDebug().noquote() << restoredCount << "UserSession-s restored from UserSessionSnapshot-s.";
    }
}
