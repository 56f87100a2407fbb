/*
 * Builds the text form of a call notification.
 */
#include "CallPushNotification.h"

QString CallPushNotification::toString() const
{
    return QStringLiteral("CallPushNotification(clientType=%1, callId=%2, roomId=%3, "
                          "callerUserId=%4, calleeUserId=%5, isProductionCertificate=%6)")
        .arg(m_clientType.name(), QString::fromLatin1(m_callId.toHex()))
        .arg(m_roomId)
        .arg(m_callerUserId)
        .arg(m_calleeUserId)
        .arg(m_isProductionCertificate);
}
