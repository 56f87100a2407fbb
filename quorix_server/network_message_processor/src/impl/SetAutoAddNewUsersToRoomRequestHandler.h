#pragma once

#include "RequestHandler.h"
#include "SetAutoAddNewUsersToRoomRequest.h"

namespace network_message_processor_impl {

// Whether every new user becomes a member of a room.
class SetAutoAddNewUsersToRoomRequestHandler : public RequestHandler
{
public:
    explicit SetAutoAddNewUsersToRoomRequestHandler(
        const client_server_protocol::SetAutoAddNewUsersToRoomRequest &request);
    ~SetAutoAddNewUsersToRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetAutoAddNewUsersToRoomRequest m_request;
};

} // namespace network_message_processor_impl
