#pragma once

#include "ClonePublicRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// A new public room with copies of another room's memberships.
class ClonePublicRoomRequestHandler : public RequestHandler
{
public:
    explicit ClonePublicRoomRequestHandler(
        const client_server_protocol::ClonePublicRoomRequest &request);
    ~ClonePublicRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::ClonePublicRoomRequest m_request;
};

} // namespace network_message_processor_impl
