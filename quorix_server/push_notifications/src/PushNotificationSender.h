#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include "CallPushNotification.h"
#include "ClientType.h"
#include "TextMessagePushNotification.h"

class Engine;
class PushNotificationTransport;
class QTimer;
class TextMessage;

// Sends push notifications to mobile devices while the server's push
// notification options allow it; otherwise its operations do nothing.
// New-message notifications wait a while first, so that a device whose user
// reads the message meanwhile on another client is not disturbed.
class PushNotificationSender : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQueueCheckIntervalMillis = 500;
    static constexpr qint64 kTextMessageDelayMillis = 5000;

    // Takes ownership of the transport.
    PushNotificationSender(Engine *engine, PushNotificationTransport *transport, QObject *parent);
    ~PushNotificationSender() override;

    // The process's sender, with the transport this server has.
    static PushNotificationSender *create(Engine *engine, QObject *parent);

    static CallPushNotification createCallPushNotification(ClientType clientType, Engine *engine,
                                                           const QString &pushToken,
                                                           const QByteArray &callId, qint64 roomId,
                                                           qint64 callerUserId, qint64 calleeUserId,
                                                           bool isProductionCertificate,
                                                           const QByteArray &encryptionKey);
    static TextMessagePushNotification createTextMessagePushNotification(
        ClientType clientType, Engine *engine, const QString &clientDeviceToken,
        const TextMessage &textMessage, qint64 userId, bool isProductionCertificate,
        const QByteArray &encryptionKey);

    virtual void sendCallPushNotification(const CallPushNotification &notification);
    virtual void
    enqueueTextMessagePushNotification(const TextMessagePushNotification &notification);
    virtual void sendTextMessagePushNotification(const TextMessagePushNotification &notification);

    int numberOfQueuedNotifications() const { return int(m_queue.size()); }

private:
    struct QueuedNotification
    {
        TextMessagePushNotification notification;
        QElapsedTimer age;
    };

    bool isPushEnabled() const;
    bool isReadOrGone(const TextMessagePushNotification &notification) const;
    void checkQueue();

    Engine *m_engine;
    PushNotificationTransport *m_transport;
    QTimer *m_queueTimer;
    QList<QueuedNotification> m_queue;
};
