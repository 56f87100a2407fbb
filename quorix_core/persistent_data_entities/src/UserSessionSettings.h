#pragma once

#include <QByteArray>
#include <QString>

// The echo switches a client sets for its own session.
class UserSessionSettings
{
public:
    UserSessionSettings();
    UserSessionSettings(bool isVoiceEchoEnabled, bool isScreenSharingEchoEnabled,
                        bool isVideoEchoEnabled);

    bool isNull() const { return m_isNull; }
    bool isVoiceEchoEnabled() const { return m_isVoiceEchoEnabled; }
    bool isScreenSharingEchoEnabled() const { return m_isScreenSharingEchoEnabled; }
    bool isVideoEchoEnabled() const { return m_isVideoEchoEnabled; }

    // The null flag counts: the null settings differ from settings read with
    // every switch off.
    bool operator==(const UserSessionSettings &other) const = default;

    QByteArray toByteArray() const;
    static UserSessionSettings fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    bool m_isNull;
    bool m_isVoiceEchoEnabled;
    bool m_isScreenSharingEchoEnabled;
    bool m_isVideoEchoEnabled;
};
