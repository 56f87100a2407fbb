#pragma once

#include "RequestHandler.h"
#include "SetUserPasswordRequest.h"

namespace network_message_processor_impl {

// Sets a user's password. Anyone but an administrator must prove the
// current one.
class SetUserPasswordRequestHandler : public RequestHandler
{
public:
    explicit SetUserPasswordRequestHandler(
        const client_server_protocol::SetUserPasswordRequest &request);
    ~SetUserPasswordRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserPasswordRequest m_request;
};

} // namespace network_message_processor_impl
