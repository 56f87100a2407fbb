#include "impl/SetDirectoryServerOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetDirectoryServerOptionsRequest;
using client_server_protocol::SetDirectoryServerOptionsResponse;

namespace network_message_processor_impl {

SetDirectoryServerOptionsRequestHandler::SetDirectoryServerOptionsRequestHandler(
    const SetDirectoryServerOptionsRequest &request)
    : m_request(request)
{ }

SetDirectoryServerOptionsRequestHandler::~SetDirectoryServerOptionsRequestHandler() = default;

Response *SetDirectoryServerOptionsRequestHandler::handle()
{
    ServerPropertyEngine *properties = server()->engine()->serverPropertyEngine();
    const DirectoryServerOptions &sent = m_request.directoryServerOptions();
    const QString password = m_request.changeAdminPassword()
        ? sent.adminPassword()
        : properties->directoryServerOptions().adminPassword();
    properties->setDirectoryServerOptions(DirectoryServerOptions(
        sent.isDirectoryServerEnabled(), sent.hostPort(), sent.isSslEnabled(), sent.adminDn(),
        password, sent.baseDnForUserAuth(), sent.attrNameForUserAuth(), sent.isUserSyncEnabled(),
        sent.userSyncIntervalInMillis(), sent.fieldMapping()));
    return new SetDirectoryServerOptionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
