/*
 * Stores the data of one new-message notification and renders part of it as text.
 */
#include "TextMessagePushNotification.h"

// Four qint64 ids stand side by side, so swapping two of them still compiles; keep callers in the
// order server, user, room, message.
TextMessagePushNotification::TextMessagePushNotification(
    ClientType clientType, const QString &senderDisplayName, const QString &body,
    const QString &deviceToken, int badgeCount, qint64 serverId, qint64 userId, qint64 roomId,
    qint64 textMessageId, int isProductionCertificate, const QByteArray &encryptionKey)
    : m_clientType(clientType)
    , m_senderDisplayName(senderDisplayName)
    , m_body(body)
    , m_deviceToken(deviceToken)
    , m_badgeCount(badgeCount)
    , m_serverId(serverId)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_textMessageId(textMessageId)
    , m_isProductionCertificate(isProductionCertificate)
    , m_encryptionKey(encryptionKey)
{ }

QString TextMessagePushNotification::toString() const
{
    // Omits the device token, sender name, message body and key. Each arg() fills the lowest
    // marker left, so the calls must follow the marker order.
    return QStringLiteral("TextMessagePushNotification(clientType=%1, userId=%2, roomId=%3, "
                          "textMessageId=%4, isProductionCertificate=%5)")
        .arg(m_clientType.name())
        .arg(m_userId)
        .arg(m_roomId)
        .arg(m_textMessageId)
        .arg(m_isProductionCertificate);
}
