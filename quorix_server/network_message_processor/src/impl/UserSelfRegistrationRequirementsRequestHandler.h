#pragma once

#include "RequestHandler.h"
#include "UserSelfRegistrationRequirementsRequest.h"

namespace network_message_processor_impl {

// Tells a client before any login whether it may create its own account
// and whether it must verify an e-mail address for it.
class UserSelfRegistrationRequirementsRequestHandler : public RequestHandler
{
public:
    explicit UserSelfRegistrationRequirementsRequestHandler(
        const client_server_protocol::UserSelfRegistrationRequirementsRequest &request);
    ~UserSelfRegistrationRequirementsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UserSelfRegistrationRequirementsRequest m_request;
};

} // namespace network_message_processor_impl
