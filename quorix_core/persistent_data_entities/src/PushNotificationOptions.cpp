/*
 * Creates, stores and reads back the push notification setting. The blob holds the flag alone, so
 * toByteArray and fromByteArray must keep the same single bool in step.
 */
#include "PushNotificationOptions.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

PushNotificationOptions::PushNotificationOptions()
    : m_isNull(true)
    , m_isPushNotificationsEnabled(false)
{ }

PushNotificationOptions::PushNotificationOptions(bool isPushNotificationsEnabled)
    : m_isNull(false)
    , m_isPushNotificationsEnabled(isPushNotificationsEnabled)
{ }

const PushNotificationOptions &PushNotificationOptions::defaultOptions()
{
    // One shared object, built on the first call and enabled; the returned reference stays valid
    // until the program ends.
    static const PushNotificationOptions options(true);
    return options;
}

QByteArray PushNotificationOptions::toByteArray() const
{
    ArgList args;
    // The null marker is not written: a blob that reads without error gives a non-null object.
    args.addBool(m_isPushNotificationsEnabled);
    return args.toByteArray();
}

PushNotificationOptions PushNotificationOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    const bool isPushNotificationsEnabled = reader.readBool();
    // The flag counts only after this check; a failed read gives the null object instead.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return PushNotificationOptions();
    }
    return PushNotificationOptions(isPushNotificationsEnabled);
}

QString PushNotificationOptions::toString() const
{
    ToStringBuilder b(QStringLiteral("PushNotificationOptions"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_isPushNotificationsEnabled"), m_isPushNotificationsEnabled);
    return b.toString();
}
