#include "ServerPropertyType.h"

#include <QDebug>

ServerPropertyType ServerPropertyType::fromInt(int value)
{
    switch (value) {
    case Undefined:
        return Undefined;
    case BasicGlobalPermissions:
        return BasicGlobalPermissions;
    case WebApiAccessTokens:
        return WebApiAccessTokens;
    case BasicPublicRoomPermissions:
        return BasicPublicRoomPermissions;
    case BasicPrivateRoomPermissions:
        return BasicPrivateRoomPermissions;
    case ServerSslOptions:
        return ServerSslOptions;
    case PushNotificationOptions:
        return PushNotificationOptions;
    case DirectoryServerOptions:
        return DirectoryServerOptions;
    case SmtpServerOptions:
        return SmtpServerOptions;
    case UserSelfRegistrationOptions:
        return UserSelfRegistrationOptions;
    case QuorixServerId:
        return QuorixServerId;
    case SelfSignedSslCertificateOptions:
        return SelfSignedSslCertificateOptions;
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return Undefined;
}

QString ServerPropertyType::name() const
{
    switch (m_value) {
    case Undefined:
        return QStringLiteral("Undefined");
    case BasicGlobalPermissions:
        return QStringLiteral("BasicGlobalPermissions");
    case WebApiAccessTokens:
        return QStringLiteral("WebApiAccessTokens");
    case BasicPublicRoomPermissions:
        return QStringLiteral("BasicPublicRoomPermissions");
    case BasicPrivateRoomPermissions:
        return QStringLiteral("BasicPrivateRoomPermissions");
    case ServerSslOptions:
        return QStringLiteral("ServerSslOptions");
    case PushNotificationOptions:
        return QStringLiteral("PushNotificationOptions");
    case DirectoryServerOptions:
        return QStringLiteral("DirectoryServerOptions");
    case SmtpServerOptions:
        return QStringLiteral("SmtpServerOptions");
    case UserSelfRegistrationOptions:
        return QStringLiteral("UserSelfRegistrationOptions");
    case QuorixServerId:
        return QStringLiteral("QuorixServerId");
    case SelfSignedSslCertificateOptions:
        return QStringLiteral("SelfSignedSslCertificateOptions");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
