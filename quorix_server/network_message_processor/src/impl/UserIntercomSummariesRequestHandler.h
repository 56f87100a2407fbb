#pragma once

#include "RequestHandler.h"
#include "UserIntercomSummariesRequest.h"

namespace network_message_processor_impl {

// The intercom choices of every user the requester shares a room with.
class UserIntercomSummariesRequestHandler : public RequestHandler
{
public:
    explicit UserIntercomSummariesRequestHandler(
        const client_server_protocol::UserIntercomSummariesRequest &request);
    ~UserIntercomSummariesRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UserIntercomSummariesRequest m_request;
};

} // namespace network_message_processor_impl
