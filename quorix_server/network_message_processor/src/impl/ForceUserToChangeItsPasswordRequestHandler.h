#pragma once

#include "ForceUserToChangeItsPasswordRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Replaces a user's password by a temporary one the user must change.
class ForceUserToChangeItsPasswordRequestHandler : public RequestHandler
{
public:
    explicit ForceUserToChangeItsPasswordRequestHandler(
        const client_server_protocol::ForceUserToChangeItsPasswordRequest &request);
    ~ForceUserToChangeItsPasswordRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::ForceUserToChangeItsPasswordRequest m_request;
};

} // namespace network_message_processor_impl
