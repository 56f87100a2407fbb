#pragma once

#include "PushNotificationOptionsRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Reads whether push notifications are switched on.
class PushNotificationOptionsRequestHandler : public RequestHandler
{
public:
    explicit PushNotificationOptionsRequestHandler(
        const client_server_protocol::PushNotificationOptionsRequest &request);
    ~PushNotificationOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::PushNotificationOptionsRequest m_request;
};

} // namespace network_message_processor_impl
