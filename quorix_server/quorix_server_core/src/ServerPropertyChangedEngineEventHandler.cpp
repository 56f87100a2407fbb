#include "ServerPropertyChangedEngineEventHandler.h"

#include "BasicGlobalPermissionsChangedEvent.h"
#include "BasicPrivateRoomPermissionsChangedEvent.h"
#include "BasicPublicRoomPermissionsChangedEvent.h"
#include "DirectoryServerOptions.h"
#include "DirectoryServerOptionsChangedEvent.h"
#include "Engine.h"
#include "EngineEventHandler.h"
#include "PushNotificationOptionsChangedEvent.h"
#include "QuorixServer.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyType.h"
#include "ServerSslOptions.h"
#include "ServerSslOptionsChangedEvent.h"
#include "SmtpServerOptions.h"
#include "SmtpServerOptionsChangedEvent.h"
#include "TcpConnectionFinder.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserSessionPool.h"

using namespace client_server_protocol;

namespace {

ServerSslOptions withoutSecrets(const ServerSslOptions &options)
{
    if (options.isNull()) {
        return options;
    }
    return ServerSslOptions(options.isUseCaCertificateForSsl(), options.caCertificateInPem(),
                            QString(), QString());
}

DirectoryServerOptions withoutSecrets(const DirectoryServerOptions &options)
{
    if (options.isNull()) {
        return options;
    }
    return DirectoryServerOptions(
        options.isDirectoryServerEnabled(), options.hostPort(), options.isSslEnabled(),
        options.adminDn(), QString(), options.baseDnForUserAuth(), options.attrNameForUserAuth(),
        options.isUserSyncEnabled(), options.userSyncIntervalInMillis(), options.fieldMapping());
}

SmtpServerOptions withoutSecrets(const SmtpServerOptions &options)
{
    if (options.isNull()) {
        return options;
    }
    return SmtpServerOptions(options.smtpServerHost(), options.smtpServerPort(), options.userName(),
                             QString(), options.senderEmail(), options.senderDisplayName(),
                             options.useSmtpsProtocol(),
                             options.isUnencryptedSmtpConnectionAllowed());
}

} // namespace

ServerPropertyChangedEngineEventHandler::ServerPropertyChangedEngineEventHandler(
    QuorixServer *server, EngineEventHandler *parent)
    : QObject(parent)
    , m_server(server)
{ }

void ServerPropertyChangedEngineEventHandler::handle(const ServerPropertyChangedEngineEvent &event)
{
    ServerPropertyEngine *properties = m_server->engine()->serverPropertyEngine();
    switch (event.m_serverProperty.type().value()) {
    case ServerPropertyType::BasicGlobalPermissions:
        sendToAllSessions(BasicGlobalPermissionsChangedEvent(properties->basicGlobalPermissions()));
        break;
    case ServerPropertyType::BasicPublicRoomPermissions:
        sendToAllSessions(
            BasicPublicRoomPermissionsChangedEvent(properties->basicPublicRoomPermissions()));
        break;
    case ServerPropertyType::BasicPrivateRoomPermissions:
        sendToAllSessions(
            BasicPrivateRoomPermissionsChangedEvent(properties->basicPrivateRoomPermissions()));
        break;
    case ServerPropertyType::ServerSslOptions:
        sendToAdministrators(
            ServerSslOptionsChangedEvent(withoutSecrets(properties->serverSslOptions())));
        break;
    case ServerPropertyType::PushNotificationOptions:
        sendToAdministrators(
            PushNotificationOptionsChangedEvent(properties->pushNotificationOptions()));
        break;
    case ServerPropertyType::DirectoryServerOptions:
        sendToAdministrators(DirectoryServerOptionsChangedEvent(
            withoutSecrets(properties->directoryServerOptions())));
        break;
    case ServerPropertyType::SmtpServerOptions:
        sendToAdministrators(SmtpServerOptionsChangedEvent(
            withoutSecrets(event.m_serverProperty.toSmtpServerOptions())));
        break;
    default:
        // The web API tokens, the self-registration options, the server id
        // and the saved certificate are nobody's business on the clients.
        break;
    }
}

void ServerPropertyChangedEngineEventHandler::sendToAdministrators(const NetworkMessage &message)
{
    const QList<qint64> administratorIds
        = m_server->engine()->userEngine()->selectAllUsers().usersByAdminRole(true).userIds();
    const TcpConnectionFinder finder(m_server->tcpConnectionPool(), m_server->userSessionPool(),
                                     m_server->engine());
    finder.connectionsByUserIds(administratorIds).sendToClient(message);
}

void ServerPropertyChangedEngineEventHandler::sendToAllSessions(const NetworkMessage &message)
{
    const TcpConnectionFinder finder(m_server->tcpConnectionPool(), m_server->userSessionPool(),
                                     m_server->engine());
    finder.allConnections().sendToClient(message);
}
