#pragma once

#include "RequestHandler.h"
#include "SearchUserRequest.h"

namespace network_message_processor_impl {

// Finds at most five users by name for the requester, shaped as every user
// list that leaves the server.
class SearchUserRequestHandler : public RequestHandler
{
public:
    explicit SearchUserRequestHandler(const client_server_protocol::SearchUserRequest &request);
    ~SearchUserRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SearchUserRequest m_request;
};

} // namespace network_message_processor_impl
