#pragma once

#include <QObject>

class CallPushNotification;
class TextMessagePushNotification;

// Carries a notification to the push service of the device's platform.
class PushNotificationTransport : public QObject
{
    Q_OBJECT
public:
    explicit PushNotificationTransport(QObject *parent = nullptr);
    ~PushNotificationTransport() override;

    virtual void deliverCallPushNotification(const CallPushNotification &notification) = 0;
    virtual void deliverTextMessagePushNotification(const TextMessagePushNotification &notification)
        = 0;
};
