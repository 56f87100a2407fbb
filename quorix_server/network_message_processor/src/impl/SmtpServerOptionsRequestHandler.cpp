#include "impl/SmtpServerOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "SmtpServerOptionsResponse.h"
#include "impl/ServerOptionSecrets.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SmtpServerOptionsRequest;
using client_server_protocol::SmtpServerOptionsResponse;

namespace network_message_processor_impl {

SmtpServerOptionsRequestHandler::SmtpServerOptionsRequestHandler(
    const SmtpServerOptionsRequest &request)
    : m_request(request)
{ }

SmtpServerOptionsRequestHandler::~SmtpServerOptionsRequestHandler() = default;

Response *SmtpServerOptionsRequestHandler::handle()
{
    const SmtpServerOptions stored
        = server()->engine()->serverPropertyEngine()->smtpServerOptions();
    return new SmtpServerOptionsResponse(m_request.requestId(), ResponseError(),
                                         ServerOptionSecrets::withoutSecrets(stored));
}

} // namespace network_message_processor_impl
