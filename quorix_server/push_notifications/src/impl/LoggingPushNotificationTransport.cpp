#include "LoggingPushNotificationTransport.h"

#include <QDebug>

#include "CallPushNotification.h"
#include "TextMessagePushNotification.h"

namespace push_notifications_impl {

LoggingPushNotificationTransport::LoggingPushNotificationTransport(QObject *parent)
    : PushNotificationTransport(parent)
{ }

LoggingPushNotificationTransport::~LoggingPushNotificationTransport() = default;

void LoggingPushNotificationTransport::deliverCallPushNotification(
    const CallPushNotification &notification)
{
    qInfo().noquote() << "Push notification not delivered, no push service:"
                      << notification.toString();
}

void LoggingPushNotificationTransport::deliverTextMessagePushNotification(
    const TextMessagePushNotification &notification)
{
    qInfo().noquote() << "Push notification not delivered, no push service:"
                      << notification.toString();
}

} // namespace push_notifications_impl
