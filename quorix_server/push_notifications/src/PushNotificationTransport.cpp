/*
 * Supplies the base constructor and destructor; subclasses implement the delivery.
 */
#include "PushNotificationTransport.h"

PushNotificationTransport::PushNotificationTransport(QObject *parent)
    : QObject(parent)
{ }

PushNotificationTransport::~PushNotificationTransport() = default;
