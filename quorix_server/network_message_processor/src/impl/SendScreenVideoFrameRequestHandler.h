#pragma once

#include "RequestHandler.h"
#include "SendScreenVideoFrameRequest.h"

namespace network_message_processor_impl {

// Relays a frame of the sender's shared screen to the room's sessions.
class SendScreenVideoFrameRequestHandler : public RequestHandler
{
public:
    explicit SendScreenVideoFrameRequestHandler(
        const client_server_protocol::SendScreenVideoFrameRequest &request);
    ~SendScreenVideoFrameRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SendScreenVideoFrameRequest m_request;
};

} // namespace network_message_processor_impl
