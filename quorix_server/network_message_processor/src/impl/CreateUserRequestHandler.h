#pragma once

#include "CreateUserRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// An administrator's new account: an active, ordinary user with the given
// name, password and profile.
class CreateUserRequestHandler : public RequestHandler
{
public:
    explicit CreateUserRequestHandler(const client_server_protocol::CreateUserRequest &request);
    ~CreateUserRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::CreateUserRequest m_request;
};

} // namespace network_message_processor_impl
