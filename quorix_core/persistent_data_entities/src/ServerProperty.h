#pragma once

#include <QByteArray>
#include <QString>

#include "DirectoryServerOptions.h"
#include "GlobalPermissions.h"
#include "PushNotificationOptions.h"
#include "RoomPermissions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyType.h"
#include "ServerSslOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessTokens.h"

// One server-wide setting in its stored form: which setting it is and the
// byte form of its record.
class ServerProperty
{
public:
    // The null property: type Undefined, no data.
    ServerProperty();

    // A property of the type whose data is the type's record read from the
    // blob and written again, so that unreadable data never reaches callers.
    static ServerProperty fromTypeAndData(ServerPropertyType type, const QByteArray &data);

    bool isNull() const { return m_isNull; }
    ServerPropertyType type() const { return m_type; }
    const QByteArray &data() const { return m_data; }

    bool operator==(const ServerProperty &other) const = default;

    static ServerProperty fromBasicGlobalPermissions(const GlobalPermissions &permissions);
    static ServerProperty fromWebApiAccessTokens(const WebApiAccessTokens &tokens);
    static ServerProperty fromBasicPublicRoomPermissions(const RoomPermissions &permissions);
    static ServerProperty fromBasicPrivateRoomPermissions(const RoomPermissions &permissions);
    static ServerProperty fromServerSslOptions(const ServerSslOptions &options);
    static ServerProperty fromPushNotificationOptions(const PushNotificationOptions &options);
    static ServerProperty fromDirectoryServerOptions(const DirectoryServerOptions &options);
    static ServerProperty fromSmtpServerOptions(const SmtpServerOptions &options);
    static ServerProperty
    fromUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options);
    static ServerProperty fromQuorixServerId(const QByteArray &serverId);
    static ServerProperty
    fromSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options);

    // The permission converters resolve the stored layer over all Granted:
    // whatever is not stored, or stored as Inherited, is Granted.
    GlobalPermissions toBasicGlobalPermissions() const;
    WebApiAccessTokens toWebApiAccessTokens() const;
    RoomPermissions toBasicPublicRoomPermissions() const;
    RoomPermissions toBasicPrivateRoomPermissions() const;
    // The record converters give the record's null value for a property of
    // another type, never its defaults.
    ServerSslOptions toServerSslOptions() const;
    PushNotificationOptions toPushNotificationOptions() const;
    DirectoryServerOptions toDirectoryServerOptions() const;
    SmtpServerOptions toSmtpServerOptions() const;
    UserSelfRegistrationOptions toUserSelfRegistrationOptions() const;
    QByteArray toQuorixServerId() const;
    SelfSignedSslCertificateOptions toSelfSignedSslCertificateOptions() const;

    // Shows the decoded record, whose own text hides its secrets.
    QString toString() const;

private:
    ServerProperty(ServerPropertyType type, const QByteArray &data);

    template<typename Record>
    Record toRecord(ServerPropertyType type) const;
    RoomPermissions toBasicRoomPermissions(ServerPropertyType type) const;

    bool m_isNull;
    ServerPropertyType m_type;
    QByteArray m_data;
};
