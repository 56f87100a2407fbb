/*
 * Answers with the server's current self-registration options, read from the server property
 * engine at the time of the request.
 */
#include "impl/UserSelfRegistrationOptionsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "ServerPropertyEngine.h"
#include "UserSelfRegistrationOptionsResponse.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UserSelfRegistrationOptionsRequest;
using client_server_protocol::UserSelfRegistrationOptionsResponse;

namespace network_message_processor_impl {

UserSelfRegistrationOptionsRequestHandler::UserSelfRegistrationOptionsRequestHandler(
    const UserSelfRegistrationOptionsRequest &request)
    : m_request(request)
{ }

UserSelfRegistrationOptionsRequestHandler::~UserSelfRegistrationOptionsRequestHandler() = default;

Response *UserSelfRegistrationOptionsRequestHandler::handle()
{
    // The default ResponseError is passed every time, as this handler has no failure branch of its
    // own. UserSelfRegistrationRequestHandler reads the same options again when an account is
    // requested, so a change in between takes effect there.
    return new UserSelfRegistrationOptionsResponse(
        m_request.requestId(), ResponseError(),
        server()->engine()->serverPropertyEngine()->userSelfRegistrationOptions());
}

} // namespace network_message_processor_impl
