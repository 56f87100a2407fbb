#pragma once

#include "RequestHandler.h"
#include "SetVoIPDeviceTokenRequest.h"

namespace network_message_processor_impl {

// Stores the device token incoming-call pushes are sent to.
class SetVoIPDeviceTokenRequestHandler : public RequestHandler
{
public:
    explicit SetVoIPDeviceTokenRequestHandler(
        const client_server_protocol::SetVoIPDeviceTokenRequest &request);
    ~SetVoIPDeviceTokenRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetVoIPDeviceTokenRequest m_request;
};

} // namespace network_message_processor_impl
