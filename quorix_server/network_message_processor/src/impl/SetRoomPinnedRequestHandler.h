#pragma once

#include "RequestHandler.h"
#include "SetRoomPinnedRequest.h"

namespace network_message_processor_impl {

// Pins a room, or unpins it, for the sender alone.
class SetRoomPinnedRequestHandler : public RequestHandler
{
public:
    explicit SetRoomPinnedRequestHandler(
        const client_server_protocol::SetRoomPinnedRequest &request);
    ~SetRoomPinnedRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetRoomPinnedRequest m_request;
};

} // namespace network_message_processor_impl
