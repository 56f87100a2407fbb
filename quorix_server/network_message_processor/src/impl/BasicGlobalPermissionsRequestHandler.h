/*
 * Declares the handler for basic global permissions, run by the inherited start.
 */
#pragma once

#include "BasicGlobalPermissionsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reads the server-wide basic global permissions.
class BasicGlobalPermissionsRequestHandler : public RequestHandler
{
public:
    explicit BasicGlobalPermissionsRequestHandler(
        const client_server_protocol::BasicGlobalPermissionsRequest &request);
    ~BasicGlobalPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    // Kept by value; handle takes only the request id from it.
    client_server_protocol::BasicGlobalPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
