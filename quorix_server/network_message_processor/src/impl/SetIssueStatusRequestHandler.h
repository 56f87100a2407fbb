#pragma once

#include "RequestHandler.h"
#include "SetIssueStatusRequest.h"

namespace network_message_processor_impl {

// Changes the status of an issue.
class SetIssueStatusRequestHandler : public RequestHandler
{
public:
    explicit SetIssueStatusRequestHandler(
        const client_server_protocol::SetIssueStatusRequest &request);
    ~SetIssueStatusRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetIssueStatusRequest m_request;
};

} // namespace network_message_processor_impl
