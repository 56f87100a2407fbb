#pragma once

#include "RequestHandler.h"
#include "SetUserSessionSettingsRequest.h"

namespace network_message_processor_impl {

// Stores the settings of the requesting session.
class SetUserSessionSettingsRequestHandler : public RequestHandler
{
public:
    explicit SetUserSessionSettingsRequestHandler(
        const client_server_protocol::SetUserSessionSettingsRequest &request);
    ~SetUserSessionSettingsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetUserSessionSettingsRequest m_request;
};

} // namespace network_message_processor_impl
