#pragma once

#include "RequestHandler.h"
#include "SetBasicGlobalPermissionsRequest.h"

namespace network_message_processor_impl {

// Stores the server-wide basic global permissions.
class SetBasicGlobalPermissionsRequestHandler : public RequestHandler
{
public:
    explicit SetBasicGlobalPermissionsRequestHandler(
        const client_server_protocol::SetBasicGlobalPermissionsRequest &request);
    ~SetBasicGlobalPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetBasicGlobalPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
