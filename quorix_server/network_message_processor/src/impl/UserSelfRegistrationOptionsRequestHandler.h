#pragma once

#include "RequestHandler.h"
#include "UserSelfRegistrationOptionsRequest.h"

namespace network_message_processor_impl {

// Reads whether visitors may create their own accounts and must verify an
// address for it.
class UserSelfRegistrationOptionsRequestHandler : public RequestHandler
{
public:
    explicit UserSelfRegistrationOptionsRequestHandler(
        const client_server_protocol::UserSelfRegistrationOptionsRequest &request);
    ~UserSelfRegistrationOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UserSelfRegistrationOptionsRequest m_request;
};

} // namespace network_message_processor_impl
