#pragma once

#include "RequestHandler.h"
#include "SetIdleStateRequest.h"

namespace network_message_processor_impl {

// Marks the requesting session idle or active.
class SetIdleStateRequestHandler : public RequestHandler
{
public:
    explicit SetIdleStateRequestHandler(const client_server_protocol::SetIdleStateRequest &request);
    ~SetIdleStateRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetIdleStateRequest m_request;
};

} // namespace network_message_processor_impl
