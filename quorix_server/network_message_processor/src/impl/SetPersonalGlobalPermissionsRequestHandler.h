#pragma once

#include "RequestHandler.h"
#include "SetPersonalGlobalPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces a user's own server-wide permissions.
class SetPersonalGlobalPermissionsRequestHandler : public RequestHandler
{
public:
    explicit SetPersonalGlobalPermissionsRequestHandler(
        const client_server_protocol::SetPersonalGlobalPermissionsRequest &request);
    ~SetPersonalGlobalPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetPersonalGlobalPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
