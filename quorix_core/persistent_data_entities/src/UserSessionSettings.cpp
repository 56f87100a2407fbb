#include "UserSessionSettings.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"

UserSessionSettings::UserSessionSettings()
    : m_isNull(true)
    , m_isVoiceEchoEnabled(false)
    , m_isScreenSharingEchoEnabled(false)
    , m_isVideoEchoEnabled(false)
{ }

UserSessionSettings::UserSessionSettings(bool isVoiceEchoEnabled, bool isScreenSharingEchoEnabled,
                                         bool isVideoEchoEnabled)
    : m_isNull(false)
    , m_isVoiceEchoEnabled(isVoiceEchoEnabled)
    , m_isScreenSharingEchoEnabled(isScreenSharingEchoEnabled)
    , m_isVideoEchoEnabled(isVideoEchoEnabled)
{ }

QByteArray UserSessionSettings::toByteArray() const
{
    ArgList args;
    args.addBool(m_isVoiceEchoEnabled);
    args.addBool(m_isScreenSharingEchoEnabled);
    args.addBool(m_isVideoEchoEnabled);
    return args.toByteArray();
}

UserSessionSettings UserSessionSettings::fromByteArray(const QByteArray &bytes)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create ArgList from QByteArray";
        return UserSessionSettings();
    }
    bool isVoiceEchoEnabled = false;
    bool isScreenSharingEchoEnabled = false;
    if (!args.getBool(0, &isVoiceEchoEnabled) || !args.getBool(1, &isScreenSharingEchoEnabled)) {
        qCritical() << "Wrong args:" << args.toString();
        return UserSessionSettings();
    }
    // Two switches alone are still a valid form; the video switch is then off.
    bool isVideoEchoEnabled = false;
    if (args.count() >= 3 && !args.getBool(2, &isVideoEchoEnabled)) {
        qCritical() << "Wrong args:" << args.toString();
        return UserSessionSettings();
    }
    return UserSessionSettings(isVoiceEchoEnabled, isScreenSharingEchoEnabled, isVideoEchoEnabled);
}

QString UserSessionSettings::toString() const
{
    ToStringBuilder b(QStringLiteral("UserSessionSettings"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_isVoiceEchoEnabled"), m_isVoiceEchoEnabled);
    b.add(QStringLiteral("m_isScreenSharingEchoEnabled"), m_isScreenSharingEchoEnabled);
    b.add(QStringLiteral("m_isVideoEchoEnabled"), m_isVideoEchoEnabled);
    return b.toString();
}
