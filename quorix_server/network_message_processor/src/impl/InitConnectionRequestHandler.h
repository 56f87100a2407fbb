#pragma once

#include "InitConnectionRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Binds a further connection to a live session: knowing the session's id
// is the whole credential.
class InitConnectionRequestHandler : public RequestHandler
{
public:
    explicit InitConnectionRequestHandler(
        const client_server_protocol::InitConnectionRequest &request);
    ~InitConnectionRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::InitConnectionRequest m_request;
};

} // namespace network_message_processor_impl
