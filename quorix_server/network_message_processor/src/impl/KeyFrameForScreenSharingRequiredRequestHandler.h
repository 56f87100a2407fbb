#pragma once

#include "KeyFrameForScreenSharingRequiredRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Asks a screen sharer's sessions for a frame a new viewer can start from.
class KeyFrameForScreenSharingRequiredRequestHandler : public RequestHandler
{
public:
    explicit KeyFrameForScreenSharingRequiredRequestHandler(
        const client_server_protocol::KeyFrameForScreenSharingRequiredRequest &request);
    ~KeyFrameForScreenSharingRequiredRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::KeyFrameForScreenSharingRequiredRequest m_request;
};

} // namespace network_message_processor_impl
