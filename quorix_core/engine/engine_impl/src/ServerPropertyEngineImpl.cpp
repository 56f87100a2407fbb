#include "ServerPropertyEngineImpl.h"

#include "EngineImpl.h"
#include "ServerProperty.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyDao.h"
#include "Storage.h"
#include "prime/ByteArrayUtil.h"

#include <QCoreApplication>

namespace engine_impl {

namespace {

constexpr int kQuorixServerIdSize = 16;

} // namespace

ServerPropertyEngineImpl::ServerPropertyEngineImpl(Storage *storage, EngineImpl *engine)
    : ServerPropertyEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

ServerProperty ServerPropertyEngineImpl::findServerProperty(const ServerPropertyType &type)
{
    return m_storage->serverPropertyDao()->findServerPropertyByServerPropertyType(type);
}

void ServerPropertyEngineImpl::setServerProperty(const ServerProperty &serverProperty)
{
    const ServerProperty oldServerProperty = findServerProperty(serverProperty.type());
    if (oldServerProperty == serverProperty) {
        return;
    }
    ServerPropertyDao *dao = m_storage->serverPropertyDao();
    if (oldServerProperty.isNull()) {
        dao->insertServerProperty(serverProperty);
    } else {
        dao->updateServerProperty(serverProperty);
    }
    emit engineEvent(ServerPropertyChangedEngineEvent(serverProperty, oldServerProperty));
}

template<typename Record>
Record ServerPropertyEngineImpl::recordOrDefault(const ServerPropertyType &type,
                                                 Record (ServerProperty::*convert)() const,
                                                 const Record &defaultRecord)
{
    const ServerProperty serverProperty = findServerProperty(type);
    if (serverProperty.isNull()) {
        return defaultRecord;
    }
    const Record record = (serverProperty.*convert)();
    return record.isNull() ? defaultRecord : record;
}

GlobalPermissions ServerPropertyEngineImpl::basicGlobalPermissions()
{
    return findServerProperty(ServerPropertyType::BasicGlobalPermissions)
        .toBasicGlobalPermissions();
}

void ServerPropertyEngineImpl::setBasicGlobalPermissions(const GlobalPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicGlobalPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPublicRoomPermissions()
{
    return findServerProperty(ServerPropertyType::BasicPublicRoomPermissions)
        .toBasicPublicRoomPermissions();
}

void ServerPropertyEngineImpl::setBasicPublicRoomPermissions(const RoomPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicPublicRoomPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPrivateRoomPermissions()
{
    return findServerProperty(ServerPropertyType::BasicPrivateRoomPermissions)
        .toBasicPrivateRoomPermissions();
}

void ServerPropertyEngineImpl::setBasicPrivateRoomPermissions(const RoomPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicPrivateRoomPermissions(permissions));
}

WebApiAccessTokens ServerPropertyEngineImpl::webApiAccessTokens()
{
    return findServerProperty(ServerPropertyType::WebApiAccessTokens).toWebApiAccessTokens();
}

void ServerPropertyEngineImpl::setWebApiAccessTokens(const WebApiAccessTokens &tokens)
{
    setServerProperty(ServerProperty::fromWebApiAccessTokens(tokens));
}

ServerSslOptions ServerPropertyEngineImpl::serverSslOptions()
{
    return recordOrDefault(ServerPropertyType::ServerSslOptions,
                           &ServerProperty::toServerSslOptions, ServerSslOptions::defaultOptions());
}

void ServerPropertyEngineImpl::setServerSslOptions(const ServerSslOptions &options)
{
    setServerProperty(ServerProperty::fromServerSslOptions(options));
}

PushNotificationOptions ServerPropertyEngineImpl::pushNotificationOptions()
{
    return recordOrDefault(ServerPropertyType::PushNotificationOptions,
                           &ServerProperty::toPushNotificationOptions,
                           PushNotificationOptions::defaultOptions());
}

void ServerPropertyEngineImpl::setPushNotificationOptions(const PushNotificationOptions &options)
{
    setServerProperty(ServerProperty::fromPushNotificationOptions(options));
}

DirectoryServerOptions ServerPropertyEngineImpl::directoryServerOptions()
{
    return recordOrDefault(ServerPropertyType::DirectoryServerOptions,
                           &ServerProperty::toDirectoryServerOptions,
                           DirectoryServerOptions::defaultOptions());
}

void ServerPropertyEngineImpl::setDirectoryServerOptions(const DirectoryServerOptions &options)
{
    setServerProperty(ServerProperty::fromDirectoryServerOptions(options));
}

SmtpServerOptions ServerPropertyEngineImpl::smtpServerOptions()
{
    return recordOrDefault(ServerPropertyType::SmtpServerOptions,
                           &ServerProperty::toSmtpServerOptions,
                           SmtpServerOptions::defaultOptions());
}

void ServerPropertyEngineImpl::setSmtpServerOptions(const SmtpServerOptions &options)
{
    setServerProperty(ServerProperty::fromSmtpServerOptions(options));
}

UserSelfRegistrationOptions ServerPropertyEngineImpl::userSelfRegistrationOptions()
{
    return recordOrDefault(ServerPropertyType::UserSelfRegistrationOptions,
                           &ServerProperty::toUserSelfRegistrationOptions,
                           UserSelfRegistrationOptions::defaultOptions());
}

void ServerPropertyEngineImpl::setUserSelfRegistrationOptions(
    const UserSelfRegistrationOptions &options)
{
    setServerProperty(ServerProperty::fromUserSelfRegistrationOptions(options));
}

QByteArray ServerPropertyEngineImpl::quorixServerId()
{
    const QByteArray stored
        = findServerProperty(ServerPropertyType::QuorixServerId).toQuorixServerId();
    if (!stored.isEmpty()) {
        return stored;
    }
    // Only the server, a console application, makes the identifier.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application != nullptr && application->inherits("QGuiApplication")) {
        return QByteArray();
    }
    const QByteArray serverId = ByteArrayUtil::random(kQuorixServerIdSize);
    setServerProperty(ServerProperty::fromQuorixServerId(serverId));
    return serverId;
}

void ServerPropertyEngineImpl::setQuorixServerId(const QByteArray &serverId)
{
    setServerProperty(ServerProperty::fromQuorixServerId(serverId));
}

SelfSignedSslCertificateOptions ServerPropertyEngineImpl::selfSignedSslCertificateOptions()
{
    return findServerProperty(ServerPropertyType::SelfSignedSslCertificateOptions)
        .toSelfSignedSslCertificateOptions();
}

void ServerPropertyEngineImpl::setSelfSignedSslCertificateOptions(
    const SelfSignedSslCertificateOptions &options)
{
    setServerProperty(ServerProperty::fromSelfSignedSslCertificateOptions(options));
}

} // namespace engine_impl
