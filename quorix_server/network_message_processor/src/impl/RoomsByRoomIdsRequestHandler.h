#pragma once

#include "RequestHandler.h"
#include "RoomsByRoomIdsRequest.h"

namespace network_message_processor_impl {

// The requested rooms the sender belongs to, with every membership of them.
class RoomsByRoomIdsRequestHandler : public RequestHandler
{
public:
    explicit RoomsByRoomIdsRequestHandler(
        const client_server_protocol::RoomsByRoomIdsRequest &request);
    ~RoomsByRoomIdsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::RoomsByRoomIdsRequest m_request;
};

} // namespace network_message_processor_impl
