#pragma once

#include "RequestHandler.h"
#include "SetUserSelfRegistrationOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the self-registration switches as sent.
class SetUserSelfRegistrationOptionsRequestHandler : public RequestHandler
{
public:
    explicit SetUserSelfRegistrationOptionsRequestHandler(
        const client_server_protocol::SetUserSelfRegistrationOptionsRequest &request);
    ~SetUserSelfRegistrationOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserSelfRegistrationOptionsRequest m_request;
};

} // namespace network_message_processor_impl
