#pragma once

#include "PushNotificationTransport.h"

namespace push_notifications_impl {

// Stands in for the platforms' push services, whose exchanges this server
// does not speak yet: it only logs what it would deliver.
class LoggingPushNotificationTransport : public PushNotificationTransport
{
    Q_OBJECT
public:
    explicit LoggingPushNotificationTransport(QObject *parent = nullptr);
    ~LoggingPushNotificationTransport() override;

    void deliverCallPushNotification(const CallPushNotification &notification) override;
    void
    deliverTextMessagePushNotification(const TextMessagePushNotification &notification) override;
};

} // namespace push_notifications_impl
