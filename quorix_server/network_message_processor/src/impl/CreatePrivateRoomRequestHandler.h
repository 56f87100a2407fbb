#pragma once

#include "CreatePrivateRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// The private room of the sender and another user: made when missing, given
// back when the sender had archived it, refused otherwise.
class CreatePrivateRoomRequestHandler : public RequestHandler
{
public:
    explicit CreatePrivateRoomRequestHandler(
        const client_server_protocol::CreatePrivateRoomRequest &request);
    ~CreatePrivateRoomRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::CreatePrivateRoomRequest m_request;
};

} // namespace network_message_processor_impl
