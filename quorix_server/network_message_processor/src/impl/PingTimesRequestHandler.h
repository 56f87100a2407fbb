#pragma once

#include "PingTimesRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reports the latest round-trip times of the sessions of related users.
class PingTimesRequestHandler : public RequestHandler
{
public:
    explicit PingTimesRequestHandler(const client_server_protocol::PingTimesRequest &request);
    ~PingTimesRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::PingTimesRequest m_request;
};

} // namespace network_message_processor_impl
