#pragma once

#include "RequestHandler.h"
#include "SendNudgeRequest.h"

namespace network_message_processor_impl {

// Nudges the listed members of a room on every session they have.
class SendNudgeRequestHandler : public RequestHandler
{
public:
    explicit SendNudgeRequestHandler(const client_server_protocol::SendNudgeRequest &request);
    ~SendNudgeRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SendNudgeRequest m_request;
};

} // namespace network_message_processor_impl
