#include "UserSessionSnapshotProperties.h"

#include "serialization/ArgMap.h"

namespace {

enum Key : qint16 {
    KeyClientType = 1,
    KeyClientDeviceToken = 2,
    KeyVoIpDeviceToken = 3,
    KeyPushNotificationEncryptionKey = 4,
    KeyIsClientSignedByProductionCertificate = 5,
};

} // namespace

UserSessionSnapshotProperties::UserSessionSnapshotProperties()
    : m_clientType(ClientType::Unknown)
    , m_isClientSignedByProductionCertificate(false)
{ }

UserSessionSnapshotProperties::UserSessionSnapshotProperties(
    ClientType clientType, const QString &clientDeviceToken, const QString &voIpDeviceToken,
    const QByteArray &pushNotificationEncryptionKey, bool isClientSignedByProductionCertificate)
    : m_clientType(clientType)
    , m_clientDeviceToken(clientDeviceToken)
    , m_voIpDeviceToken(voIpDeviceToken)
    , m_pushNotificationEncryptionKey(pushNotificationEncryptionKey)
    , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
{ }

UserSessionSnapshotProperties UserSessionSnapshotProperties::fromByteArray(const QByteArray &bytes)
{
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map)) {
        return UserSessionSnapshotProperties();
    }
    // A missing client type reads as -1, which fromInt reports.
    return UserSessionSnapshotProperties(
        ClientType::fromInt(map.value(KeyClientType, qint8(-1))),
        map.value(KeyClientDeviceToken, QString()), map.value(KeyVoIpDeviceToken, QString()),
        map.value(KeyPushNotificationEncryptionKey, QByteArray()),
        map.value(KeyIsClientSignedByProductionCertificate, false));
}

QByteArray UserSessionSnapshotProperties::toByteArray() const
{
    ArgMap map;
    map.setValue(KeyClientType, qint8(m_clientType.value()));
    map.setValue(KeyClientDeviceToken, m_clientDeviceToken);
    map.setValue(KeyVoIpDeviceToken, m_voIpDeviceToken);
    map.setValue(KeyPushNotificationEncryptionKey, m_pushNotificationEncryptionKey);
    map.setValue(KeyIsClientSignedByProductionCertificate, m_isClientSignedByProductionCertificate);
    return map.toByteArray();
}
