#pragma once

#include "RequestHandler.h"
#include "SetUserStatusRequest.h"

namespace network_message_processor_impl {

// Sets a user's status; the permission rule has judged the transition.
class SetUserStatusRequestHandler : public RequestHandler
{
public:
    explicit SetUserStatusRequestHandler(
        const client_server_protocol::SetUserStatusRequest &request);
    ~SetUserStatusRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserStatusRequest m_request;
};

} // namespace network_message_processor_impl
