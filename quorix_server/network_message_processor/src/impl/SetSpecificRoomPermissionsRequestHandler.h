#pragma once

#include "RequestHandler.h"
#include "SetSpecificRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces a room's own permissions.
class SetSpecificRoomPermissionsRequestHandler : public RequestHandler
{
public:
    explicit SetSpecificRoomPermissionsRequestHandler(
        const client_server_protocol::SetSpecificRoomPermissionsRequest &request);
    ~SetSpecificRoomPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetSpecificRoomPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
