/*
 * Declares an abstract interface made of getter and setter pairs, one pair per kind of server
 * setting. Getters return a whole options object by value and setters take a whole one, so
 * changing a single field means reading the object, altering the copy and passing it back. Storage
 * is left to a subclass, since all the accessors are pure virtual.
 */
#pragma once

#include "DirectoryServerOptions.h"
#include "GlobalPermissions.h"
#include "PushNotificationOptions.h"
#include "RoomPermissions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerSslOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessTokens.h"

#include <QByteArray>
#include <QObject>

// The server-wide settings, one stored row per kind. A getter of a kind never
// stored gives its default; a setter writes and announces only a change.
class ServerPropertyEngine : public QObject
{
    Q_OBJECT
public:
    explicit ServerPropertyEngine(QObject *parent = nullptr);
    ~ServerPropertyEngine() override;

    virtual GlobalPermissions basicGlobalPermissions() = 0;
    virtual void setBasicGlobalPermissions(const GlobalPermissions &permissions) = 0;
    // Public and private rooms have separate defaults of the same type, so the compiler does not
    // notice when the two pairs are mixed up.
    virtual RoomPermissions basicPublicRoomPermissions() = 0;
    virtual void setBasicPublicRoomPermissions(const RoomPermissions &permissions) = 0;
    virtual RoomPermissions basicPrivateRoomPermissions() = 0;
    virtual void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) = 0;
    virtual WebApiAccessTokens webApiAccessTokens() = 0;
    virtual void setWebApiAccessTokens(const WebApiAccessTokens &tokens) = 0;
    virtual ServerSslOptions serverSslOptions() = 0;
    virtual void setServerSslOptions(const ServerSslOptions &options) = 0;
    virtual PushNotificationOptions pushNotificationOptions() = 0;
    virtual void setPushNotificationOptions(const PushNotificationOptions &options) = 0;
    virtual DirectoryServerOptions directoryServerOptions() = 0;
    virtual void setDirectoryServerOptions(const DirectoryServerOptions &options) = 0;
    virtual SmtpServerOptions smtpServerOptions() = 0;
    virtual void setSmtpServerOptions(const SmtpServerOptions &options) = 0;
    virtual UserSelfRegistrationOptions userSelfRegistrationOptions() = 0;
    virtual void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) = 0;
    // The server's permanent random identifier, made and stored on first use.
    virtual QByteArray quorixServerId() = 0;
    // The identifier set here takes the place of one that quorixServerId() would make on first
    // use.
    virtual void setQuorixServerId(const QByteArray &serverId) = 0;
    // A kind of its own beside serverSslOptions(): setting one leaves the other as it was.
    virtual SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() = 0;
    virtual void setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options)
        = 0;
};
