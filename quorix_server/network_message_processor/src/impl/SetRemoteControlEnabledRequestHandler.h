#pragma once

#include "RequestHandler.h"
#include "SetRemoteControlEnabledRequest.h"

namespace network_message_processor_impl {

// Grants the listed users control of the sender's shared screen in a room.
class SetRemoteControlEnabledRequestHandler : public RequestHandler
{
public:
    explicit SetRemoteControlEnabledRequestHandler(
        const client_server_protocol::SetRemoteControlEnabledRequest &request);
    ~SetRemoteControlEnabledRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetRemoteControlEnabledRequest m_request;
};

} // namespace network_message_processor_impl
