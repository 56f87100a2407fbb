#pragma once

#include "CreatePublicRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// A new public room whose creator is its first member and moderator.
class CreatePublicRoomRequestHandler : public RequestHandler
{
public:
    explicit CreatePublicRoomRequestHandler(
        const client_server_protocol::CreatePublicRoomRequest &request);
    ~CreatePublicRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::CreatePublicRoomRequest m_request;
};

} // namespace network_message_processor_impl
