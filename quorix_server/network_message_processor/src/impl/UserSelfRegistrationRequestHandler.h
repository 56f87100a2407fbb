#pragma once

#include "RequestHandler.h"
#include "UserSelfRegistrationRequest.h"

namespace network_message_processor_impl {

// Creates the account a visitor asked for, with the verified address when
// the server requires one.
class UserSelfRegistrationRequestHandler : public RequestHandler
{
public:
    explicit UserSelfRegistrationRequestHandler(
        const client_server_protocol::UserSelfRegistrationRequest &request);
    ~UserSelfRegistrationRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UserSelfRegistrationRequest m_request;
};

} // namespace network_message_processor_impl
