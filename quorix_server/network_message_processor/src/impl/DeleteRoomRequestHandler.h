#pragma once

#include "DeleteRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Deletes a room with everything in it.
class DeleteRoomRequestHandler : public RequestHandler
{
public:
    explicit DeleteRoomRequestHandler(const client_server_protocol::DeleteRoomRequest &request);
    ~DeleteRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::DeleteRoomRequest m_request;
};

} // namespace network_message_processor_impl
