#pragma once

#include "RequestHandler.h"
#include "SetBasicPrivateRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// Stores the basic permissions of private rooms.
class SetBasicPrivateRoomPermissionsRequestHandler : public RequestHandler
{
public:
    explicit SetBasicPrivateRoomPermissionsRequestHandler(
        const client_server_protocol::SetBasicPrivateRoomPermissionsRequest &request);
    ~SetBasicPrivateRoomPermissionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetBasicPrivateRoomPermissionsRequest m_request;
};

} // namespace network_message_processor_impl
