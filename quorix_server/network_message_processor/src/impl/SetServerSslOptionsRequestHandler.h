#pragma once

#include "RequestHandler.h"
#include "SetServerSslOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the listener certificate settings once the certificate and its key
// load together; readers never see the key, so an empty key sent back keeps
// the stored one.
class SetServerSslOptionsRequestHandler : public RequestHandler
{
public:
    explicit SetServerSslOptionsRequestHandler(
        const client_server_protocol::SetServerSslOptionsRequest &request);
    ~SetServerSslOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetServerSslOptionsRequest m_request;
};

} // namespace network_message_processor_impl
