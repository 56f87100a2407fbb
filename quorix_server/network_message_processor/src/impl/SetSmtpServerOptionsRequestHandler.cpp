#include "impl/SetSmtpServerOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "impl/ServerOptionSecrets.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetSmtpServerOptionsRequest;
using client_server_protocol::SetSmtpServerOptionsResponse;

namespace network_message_processor_impl {

SetSmtpServerOptionsRequestHandler::SetSmtpServerOptionsRequestHandler(
    const SetSmtpServerOptionsRequest &request)
    : m_request(request)
{ }

SetSmtpServerOptionsRequestHandler::~SetSmtpServerOptionsRequestHandler() = default;

Response *SetSmtpServerOptionsRequestHandler::handle()
{
    ServerPropertyEngine *properties = server()->engine()->serverPropertyEngine();
    properties->setSmtpServerOptions(ServerOptionSecrets::withStoredPassword(
        m_request.smtpServerOptions(), properties->smtpServerOptions()));
    return new SetSmtpServerOptionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
