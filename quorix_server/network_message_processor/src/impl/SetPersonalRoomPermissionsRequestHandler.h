#pragma once

#include "RequestHandler.h"
#include "SetPersonalRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Replaces a member's own permissions in one room.
class SetPersonalRoomPermissionsRequestHandler : public RequestHandler
{
public:
    explicit SetPersonalRoomPermissionsRequestHandler(
        const client_server_protocol::SetPersonalRoomPermissionsRequest &request);
    ~SetPersonalRoomPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetPersonalRoomPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
