#pragma once

#include "IsUserNameAvailableRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Tells a visitor whether a user name is acceptable and still free.
class IsUserNameAvailableRequestHandler : public RequestHandler
{
public:
    explicit IsUserNameAvailableRequestHandler(
        const client_server_protocol::IsUserNameAvailableRequest &request);
    ~IsUserNameAvailableRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::IsUserNameAvailableRequest m_request;
};

} // namespace network_message_processor_impl
