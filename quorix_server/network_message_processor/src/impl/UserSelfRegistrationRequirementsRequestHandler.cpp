/*
 * Reduces the server's self-registration options to two flags and sends them to the client. The
 * flags are the ones UserSelfRegistrationRequestHandler checks when the account is requested, so a
 * client can tell beforehand which fields it has to collect.
 */
#include "impl/UserSelfRegistrationRequirementsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"
#include "UserSelfRegistrationOptions.h"

using client_server_protocol::Response;
using client_server_protocol::UserSelfRegistrationRequirementsRequest;
using client_server_protocol::UserSelfRegistrationRequirementsResponse;

namespace network_message_processor_impl {

UserSelfRegistrationRequirementsRequestHandler::UserSelfRegistrationRequirementsRequestHandler(
    const UserSelfRegistrationRequirementsRequest &request)
    : m_request(request)
{ }

UserSelfRegistrationRequirementsRequestHandler::~UserSelfRegistrationRequirementsRequestHandler()
    = default;

Response *UserSelfRegistrationRequirementsRequestHandler::handle()
{
    // One copy of the options supplies both flags, so they come from the same read.
    const UserSelfRegistrationOptions options
        = server()->engine()->serverPropertyEngine()->userSelfRegistrationOptions();
    return new UserSelfRegistrationRequirementsResponse(m_request.requestId(),
                                                        options.isUserSelfRegistrationEnabled(),
                                                        options.isEmailVerificationRequired());
}

} // namespace network_message_processor_impl
