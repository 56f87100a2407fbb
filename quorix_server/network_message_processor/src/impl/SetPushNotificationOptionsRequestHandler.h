#pragma once

#include "RequestHandler.h"
#include "SetPushNotificationOptionsRequest.h"

namespace network_message_processor_impl {

// Stores the push notification switch as sent.
class SetPushNotificationOptionsRequestHandler : public RequestHandler
{
public:
    explicit SetPushNotificationOptionsRequestHandler(
        const client_server_protocol::SetPushNotificationOptionsRequest &request);
    ~SetPushNotificationOptionsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetPushNotificationOptionsRequest m_request;
};

} // namespace network_message_processor_impl
