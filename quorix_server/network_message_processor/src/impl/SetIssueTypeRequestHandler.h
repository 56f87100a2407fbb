#pragma once

#include "RequestHandler.h"
#include "SetIssueTypeRequest.h"

namespace network_message_processor_impl {

// Changes the type of an issue.
class SetIssueTypeRequestHandler : public RequestHandler
{
public:
    explicit SetIssueTypeRequestHandler(const client_server_protocol::SetIssueTypeRequest &request);
    ~SetIssueTypeRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetIssueTypeRequest m_request;
};

} // namespace network_message_processor_impl
