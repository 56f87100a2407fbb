#pragma once

#include "RequestHandler.h"
#include "SmtpServerOptionsRequest.h"

namespace network_message_processor_impl {

// Reads the outgoing mail settings; the account password never leaves the
// server.
class SmtpServerOptionsRequestHandler : public RequestHandler
{
public:
    explicit SmtpServerOptionsRequestHandler(
        const client_server_protocol::SmtpServerOptionsRequest &request);
    ~SmtpServerOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SmtpServerOptionsRequest m_request;
};

} // namespace network_message_processor_impl
