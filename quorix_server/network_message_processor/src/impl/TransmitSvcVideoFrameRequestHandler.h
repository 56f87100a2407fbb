#pragma once

#include "RequestHandler.h"
#include "TransmitSvcVideoFrameRequest.h"

namespace network_message_processor_impl {

// Relays a camera frame to the sessions that watch the sender's streaming
// rooms, each at the quality its link takes.
class TransmitSvcVideoFrameRequestHandler : public RequestHandler
{
public:
    explicit TransmitSvcVideoFrameRequestHandler(
        const client_server_protocol::TransmitSvcVideoFrameRequest &request);
    ~TransmitSvcVideoFrameRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::TransmitSvcVideoFrameRequest m_request;
};

} // namespace network_message_processor_impl
