#pragma once

#include "RequestHandler.h"
#include "UsersByUserIdsRequest.h"

namespace network_message_processor_impl {

// The users with the requested ids, shaped as every user list that leaves
// the server.
class UsersByUserIdsRequestHandler : public RequestHandler
{
public:
    explicit UsersByUserIdsRequestHandler(
        const client_server_protocol::UsersByUserIdsRequest &request);
    ~UsersByUserIdsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UsersByUserIdsRequest m_request;
};

} // namespace network_message_processor_impl
