#pragma once

#include "RequestHandler.h"
#include "SetIssueAssigneesRequest.h"

namespace network_message_processor_impl {

// Replaces the assignees of an issue with the list the client sent.
class SetIssueAssigneesRequestHandler : public RequestHandler
{
public:
    explicit SetIssueAssigneesRequestHandler(
        const client_server_protocol::SetIssueAssigneesRequest &request);
    ~SetIssueAssigneesRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetIssueAssigneesRequest m_request;
};

} // namespace network_message_processor_impl
