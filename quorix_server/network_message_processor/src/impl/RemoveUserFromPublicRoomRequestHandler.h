#pragma once

#include "RemoveUserFromPublicRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Ends a user's membership of a room.
class RemoveUserFromPublicRoomRequestHandler : public RequestHandler
{
public:
    explicit RemoveUserFromPublicRoomRequestHandler(
        const client_server_protocol::RemoveUserFromPublicRoomRequest &request);
    ~RemoveUserFromPublicRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::RemoveUserFromPublicRoomRequest m_request;
};

} // namespace network_message_processor_impl
