#pragma once

#include "RequestHandler.h"
#include "SetUserNameRequest.h"

namespace network_message_processor_impl {

// Renames a user; the new name must be valid and not taken by anyone.
class SetUserNameRequestHandler : public RequestHandler
{
public:
    explicit SetUserNameRequestHandler(const client_server_protocol::SetUserNameRequest &request);
    ~SetUserNameRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserNameRequest m_request;
};

} // namespace network_message_processor_impl
