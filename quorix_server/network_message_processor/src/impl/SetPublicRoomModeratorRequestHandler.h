#pragma once

#include "RequestHandler.h"
#include "SetPublicRoomModeratorRequest.h"

namespace network_message_processor_impl {

// Makes a member of a room its moderator, or no longer one.
class SetPublicRoomModeratorRequestHandler : public RequestHandler
{
public:
    explicit SetPublicRoomModeratorRequestHandler(
        const client_server_protocol::SetPublicRoomModeratorRequest &request);
    ~SetPublicRoomModeratorRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetPublicRoomModeratorRequest m_request;
};

} // namespace network_message_processor_impl
