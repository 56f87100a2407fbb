/*
 * Declares a handler that keeps the request it was built from and answers it in handle().
 */
#pragma once

#include "RequestHandler.h"
#include "UserSessionInfosRequest.h"

namespace network_message_processor_impl {

// Lists the live sessions of one user.
class UserSessionInfosRequestHandler : public RequestHandler
{
public:
    explicit UserSessionInfosRequestHandler(
        const client_server_protocol::UserSessionInfosRequest &request);
    ~UserSessionInfosRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    // Held by value, so it does not depend on the caller's object.
    client_server_protocol::UserSessionInfosRequest m_request;
};

} // namespace network_message_processor_impl
