#pragma once

#include "RequestHandler.h"
#include "SetUserAdminRoleRequest.h"

namespace network_message_processor_impl {

// Grants or withdraws a user's administrator role.
class SetUserAdminRoleRequestHandler : public RequestHandler
{
public:
    explicit SetUserAdminRoleRequestHandler(
        const client_server_protocol::SetUserAdminRoleRequest &request);
    ~SetUserAdminRoleRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserAdminRoleRequest m_request;
};

} // namespace network_message_processor_impl
