#pragma once

#include "PresenceStatusesRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// The presence of every user the requester may see.
class PresenceStatusesRequestHandler : public RequestHandler
{
public:
    explicit PresenceStatusesRequestHandler(
        const client_server_protocol::PresenceStatusesRequest &request);
    ~PresenceStatusesRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::PresenceStatusesRequest m_request;
};

} // namespace network_message_processor_impl
