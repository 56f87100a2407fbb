#pragma once

#include "RequestHandler.h"
#include "SetPresenceStatusRequest.h"

namespace network_message_processor_impl {

// Stores the presence status the requesting user chose.
class SetPresenceStatusRequestHandler : public RequestHandler
{
public:
    explicit SetPresenceStatusRequestHandler(
        const client_server_protocol::SetPresenceStatusRequest &request);
    ~SetPresenceStatusRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetPresenceStatusRequest m_request;
};

} // namespace network_message_processor_impl
