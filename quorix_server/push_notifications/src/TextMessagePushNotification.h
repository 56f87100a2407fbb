#pragma once

#include <QByteArray>
#include <QString>

#include "ClientType.h"

// One new-message notification for one device.
class TextMessagePushNotification
{
public:
    TextMessagePushNotification() = default;
    // badgeCount: the number the device shows on the application's icon;
    // isProductionCertificate: non-zero when the client is signed for the
    // store rather than for development.
    TextMessagePushNotification(ClientType clientType, const QString &senderDisplayName,
                                const QString &body, const QString &deviceToken, int badgeCount,
                                qint64 serverId, qint64 userId, qint64 roomId, qint64 textMessageId,
                                int isProductionCertificate, const QByteArray &encryptionKey);

    ClientType clientType() const { return m_clientType; }
    const QString &senderDisplayName() const { return m_senderDisplayName; }
    const QString &body() const { return m_body; }
    const QString &deviceToken() const { return m_deviceToken; }
    int badgeCount() const { return m_badgeCount; }
    qint64 serverId() const { return m_serverId; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    qint64 textMessageId() const { return m_textMessageId; }
    int isProductionCertificate() const { return m_isProductionCertificate; }
    const QByteArray &encryptionKey() const { return m_encryptionKey; }

    // Leaves out the device token, the body and the key.
    QString toString() const;

private:
    ClientType m_clientType;
    QString m_senderDisplayName;
    QString m_body;
    QString m_deviceToken;
    int m_badgeCount = 0;
    qint64 m_serverId = 0;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    qint64 m_textMessageId = 0;
    int m_isProductionCertificate = 0;
    QByteArray m_encryptionKey;
};
