#pragma once

#include "BasicPrivateRoomPermissionsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reads the basic permissions of private rooms.
class BasicPrivateRoomPermissionsRequestHandler : public RequestHandler
{
public:
    explicit BasicPrivateRoomPermissionsRequestHandler(
        const client_server_protocol::BasicPrivateRoomPermissionsRequest &request);
    ~BasicPrivateRoomPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::BasicPrivateRoomPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
