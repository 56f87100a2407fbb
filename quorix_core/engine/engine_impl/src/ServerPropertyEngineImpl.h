#pragma once

#include "ServerPropertyEngine.h"

class EngineEvent;
class ServerProperty;
class ServerPropertyType;
class Storage;

namespace engine_impl {

class EngineImpl;

class ServerPropertyEngineImpl : public ServerPropertyEngine
{
    Q_OBJECT
public:
    ServerPropertyEngineImpl(Storage *storage, EngineImpl *engine);

    GlobalPermissions basicGlobalPermissions() override;
    void setBasicGlobalPermissions(const GlobalPermissions &permissions) override;
    RoomPermissions basicPublicRoomPermissions() override;
    void setBasicPublicRoomPermissions(const RoomPermissions &permissions) override;
    RoomPermissions basicPrivateRoomPermissions() override;
    void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) override;
    WebApiAccessTokens webApiAccessTokens() override;
    void setWebApiAccessTokens(const WebApiAccessTokens &tokens) override;
    ServerSslOptions serverSslOptions() override;
    void setServerSslOptions(const ServerSslOptions &options) override;
    PushNotificationOptions pushNotificationOptions() override;
    void setPushNotificationOptions(const PushNotificationOptions &options) override;
    DirectoryServerOptions directoryServerOptions() override;
    void setDirectoryServerOptions(const DirectoryServerOptions &options) override;
    SmtpServerOptions smtpServerOptions() override;
    void setSmtpServerOptions(const SmtpServerOptions &options) override;
    UserSelfRegistrationOptions userSelfRegistrationOptions() override;
    void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) override;
    QByteArray quorixServerId() override;
    void setQuorixServerId(const QByteArray &serverId) override;
    SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() override;
    void
    setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    ServerProperty findServerProperty(const ServerPropertyType &type);
    // Writes and announces the property only when it differs from the row.
    void setServerProperty(const ServerProperty &serverProperty);
    // The stored record, or the default when there is no row or its data
    // does not decode.
    template<typename Record>
    Record recordOrDefault(const ServerPropertyType &type,
                           Record (ServerProperty::*convert)() const, const Record &defaultRecord);

    Storage *m_storage;
    EngineImpl *m_engine;
};

} // namespace engine_impl
