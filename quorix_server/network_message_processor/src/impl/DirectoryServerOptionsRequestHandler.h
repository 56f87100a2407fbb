#pragma once

#include "DirectoryServerOptionsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reads the directory connection settings without the administrator password.
class DirectoryServerOptionsRequestHandler : public RequestHandler
{
public:
    explicit DirectoryServerOptionsRequestHandler(
        const client_server_protocol::DirectoryServerOptionsRequest &request);
    ~DirectoryServerOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::DirectoryServerOptionsRequest m_request;
};

} // namespace network_message_processor_impl
