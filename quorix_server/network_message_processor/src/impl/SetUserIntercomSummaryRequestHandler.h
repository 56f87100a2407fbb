#pragma once

#include "RequestHandler.h"
#include "SetUserIntercomSummaryRequest.h"

namespace network_message_processor_impl {

// Stores in which rooms the session listens, talks, watches and streams
// video, as far as the user may.
class SetUserIntercomSummaryRequestHandler : public RequestHandler
{
public:
    explicit SetUserIntercomSummaryRequestHandler(
        const client_server_protocol::SetUserIntercomSummaryRequest &request);
    ~SetUserIntercomSummaryRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserIntercomSummaryRequest m_request;
};

} // namespace network_message_processor_impl
