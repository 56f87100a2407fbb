/*
 * Holds the data of one call notification behind read-only accessors; PushNotificationSender fills
 * the private fields directly.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "ClientType.h"

// A forward declaration suffices for the friend line, and PushNotificationSender.h itself includes
// this header.
class PushNotificationSender;

// One incoming-call notification for the callee's device; made only by
// PushNotificationSender::createCallPushNotification.
class CallPushNotification
{
public:
    // Leaves the ids at 0 until the sender fills them.
    CallPushNotification() = default;

    ClientType clientType() const { return m_clientType; }
    // Like the other reference getters, valid only while this notification exists.
    const QString &deviceToken() const { return m_deviceToken; }
    const QByteArray &serverId() const { return m_serverId; }
    const QString &callerDisplayName() const { return m_callerDisplayName; }
    qint64 callerUserId() const { return m_callerUserId; }
    qint64 calleeUserId() const { return m_calleeUserId; }
    const QByteArray &callId() const { return m_callId; }
    qint64 roomId() const { return m_roomId; }
    bool isProductionCertificate() const { return m_isProductionCertificate; }
    const QByteArray &encryptionKey() const { return m_encryptionKey; }

    // Leaves out the device token, the caller's name and the key.
    QString toString() const;

private:
    // Needed because there are no setters.
    friend class PushNotificationSender;

    ClientType m_clientType;
    QString m_deviceToken;
    QByteArray m_serverId;
    QString m_callerDisplayName;
    qint64 m_callerUserId = 0;
    qint64 m_calleeUserId = 0;
    QByteArray m_callId;
    qint64 m_roomId = 0;
    bool m_isProductionCertificate = false;
    QByteArray m_encryptionKey;
};
