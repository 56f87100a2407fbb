#pragma once

#include "DeleteUserSessionRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Ends a session of the requesting user, or any session for an administrator.
class DeleteUserSessionRequestHandler : public RequestHandler
{
public:
    explicit DeleteUserSessionRequestHandler(
        const client_server_protocol::DeleteUserSessionRequest &request);
    ~DeleteUserSessionRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::DeleteUserSessionRequest m_request;
};

} // namespace network_message_processor_impl
