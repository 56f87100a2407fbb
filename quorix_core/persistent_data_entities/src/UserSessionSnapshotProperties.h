#pragma once

#include <QByteArray>
#include <QString>

#include "ClientType.h"

// What is kept of a session's login so that the session survives a restart.
// No debug text: the device tokens and the push key are secrets.
class UserSessionSnapshotProperties
{
public:
    UserSessionSnapshotProperties();
    UserSessionSnapshotProperties(ClientType clientType, const QString &clientDeviceToken,
                                  const QString &voIpDeviceToken,
                                  const QByteArray &pushNotificationEncryptionKey,
                                  bool isClientSignedByProductionCertificate);

    ClientType clientType() const { return m_clientType; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    const QString &voIpDeviceToken() const { return m_voIpDeviceToken; }
    const QByteArray &pushNotificationEncryptionKey() const
    {
        return m_pushNotificationEncryptionKey;
    }
    bool isClientSignedByProductionCertificate() const
    {
        return m_isClientSignedByProductionCertificate;
    }

    bool operator==(const UserSessionSnapshotProperties &other) const = default;

    // Bytes that are no property map give the default value.
    static UserSessionSnapshotProperties fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

private:
    ClientType m_clientType;
    QString m_clientDeviceToken;
    QString m_voIpDeviceToken;
    QByteArray m_pushNotificationEncryptionKey;
    bool m_isClientSignedByProductionCertificate;
};
