#pragma once

#include "PingScoresRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reports latency and jitter of the connected sessions of related users.
class PingScoresRequestHandler : public RequestHandler
{
public:
    explicit PingScoresRequestHandler(const client_server_protocol::PingScoresRequest &request);
    ~PingScoresRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::PingScoresRequest m_request;
};

} // namespace network_message_processor_impl
