#pragma once

#include "RenamePublicRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Gives a room a new name, stored as sent.
class RenamePublicRoomRequestHandler : public RequestHandler
{
public:
    explicit RenamePublicRoomRequestHandler(
        const client_server_protocol::RenamePublicRoomRequest &request);
    ~RenamePublicRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::RenamePublicRoomRequest m_request;
};

} // namespace network_message_processor_impl
