#pragma once

#include "RequestHandler.h"
#include "SetDirectoryServerOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the directory connection settings; the administrator password only
// changes when the request says so.
class SetDirectoryServerOptionsRequestHandler : public RequestHandler
{
public:
    explicit SetDirectoryServerOptionsRequestHandler(
        const client_server_protocol::SetDirectoryServerOptionsRequest &request);
    ~SetDirectoryServerOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetDirectoryServerOptionsRequest m_request;
};

} // namespace network_message_processor_impl
