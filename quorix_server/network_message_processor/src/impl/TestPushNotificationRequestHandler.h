#pragma once

#include "RequestHandler.h"
#include "TestPushNotificationRequest.h"

namespace network_message_processor_impl {

// Sends a test notification to the mobile devices of the requesting user or
// of everyone logged in.
class TestPushNotificationRequestHandler : public RequestHandler
{
public:
    explicit TestPushNotificationRequestHandler(
        const client_server_protocol::TestPushNotificationRequest &request);
    ~TestPushNotificationRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::TestPushNotificationRequest m_request;
};

} // namespace network_message_processor_impl
