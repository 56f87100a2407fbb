#include "impl/SetUserSelfRegistrationOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserSelfRegistrationOptionsRequest;
using client_server_protocol::SetUserSelfRegistrationOptionsResponse;

namespace network_message_processor_impl {

SetUserSelfRegistrationOptionsRequestHandler::SetUserSelfRegistrationOptionsRequestHandler(
    const SetUserSelfRegistrationOptionsRequest &request)
    : m_request(request)
{ }

SetUserSelfRegistrationOptionsRequestHandler::~SetUserSelfRegistrationOptionsRequestHandler()
    = default;

Response *SetUserSelfRegistrationOptionsRequestHandler::handle()
{
    server()->engine()->serverPropertyEngine()->setUserSelfRegistrationOptions(
        m_request.userSelfRegistrationOptions());
    return new SetUserSelfRegistrationOptionsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl
