#pragma once

#include "RequestHandler.h"
#include "SetCanUsersSelfAddToRoomRequest.h"

namespace network_message_processor_impl {

// Whether users may join a room by themselves.
class SetCanUsersSelfAddToRoomRequestHandler : public RequestHandler
{
public:
    explicit SetCanUsersSelfAddToRoomRequestHandler(
        const client_server_protocol::SetCanUsersSelfAddToRoomRequest &request);
    ~SetCanUsersSelfAddToRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetCanUsersSelfAddToRoomRequest m_request;
};

} // namespace network_message_processor_impl
