#pragma once

#include "BasicPublicRoomPermissionsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reads the basic permissions of public rooms.
class BasicPublicRoomPermissionsRequestHandler : public RequestHandler
{
public:
    explicit BasicPublicRoomPermissionsRequestHandler(
        const client_server_protocol::BasicPublicRoomPermissionsRequest &request);
    ~BasicPublicRoomPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::BasicPublicRoomPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
