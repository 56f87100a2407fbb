/*
 * Describes an immutable-by-interface setting made of a flag and a null marker, which tells
 * options that were not given from options that are switched off.
 */
#pragma once

#include <QByteArray>
#include <QString>

// Whether the server sends push notifications to mobile devices.
class PushNotificationOptions
{
public:
    PushNotificationOptions();
    explicit PushNotificationOptions(bool isPushNotificationsEnabled);

    static const PushNotificationOptions &defaultOptions();

    bool isNull() const { return m_isNull; }
    bool isPushNotificationsEnabled() const { return m_isPushNotificationsEnabled; }

    // Compares the null marker too, so null options differ from explicitly disabled ones although
    // both report false.
    bool operator==(const PushNotificationOptions &other) const = default;

    QByteArray toByteArray() const;
    static PushNotificationOptions fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    bool m_isNull;
    bool m_isPushNotificationsEnabled;
};
