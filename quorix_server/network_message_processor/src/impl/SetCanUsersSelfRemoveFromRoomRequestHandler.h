#pragma once

#include "RequestHandler.h"
#include "SetCanUsersSelfRemoveFromRoomRequest.h"

namespace network_message_processor_impl {

// Whether members may leave a room by themselves.
class SetCanUsersSelfRemoveFromRoomRequestHandler : public RequestHandler
{
public:
    explicit SetCanUsersSelfRemoveFromRoomRequestHandler(
        const client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest &request);
    ~SetCanUsersSelfRemoveFromRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest m_request;
};

} // namespace network_message_processor_impl
