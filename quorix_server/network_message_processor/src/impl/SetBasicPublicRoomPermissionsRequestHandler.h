#pragma once

#include "RequestHandler.h"
#include "SetBasicPublicRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Stores the basic permissions of public rooms.
class SetBasicPublicRoomPermissionsRequestHandler : public RequestHandler
{
public:
    explicit SetBasicPublicRoomPermissionsRequestHandler(
        const client_server_protocol::SetBasicPublicRoomPermissionsRequest &request);
    ~SetBasicPublicRoomPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetBasicPublicRoomPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
