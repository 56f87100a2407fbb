#pragma once

#include "RequestHandler.h"
#include "SetSmtpServerOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the outgoing mail settings. Readers get the password blanked, so an
// empty one sent back means "unchanged".
class SetSmtpServerOptionsRequestHandler : public RequestHandler
{
public:
    explicit SetSmtpServerOptionsRequestHandler(
        const client_server_protocol::SetSmtpServerOptionsRequest &request);
    ~SetSmtpServerOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetSmtpServerOptionsRequest m_request;
};

} // namespace network_message_processor_impl
