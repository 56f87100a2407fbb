#pragma once

#include "RequestHandler.h"
#include "SetPushNotificationEncryptionKeyRequest.h"

namespace network_message_processor_impl {

// Stores the key push payloads for the session are encrypted with.
class SetPushNotificationEncryptionKeyRequestHandler : public RequestHandler
{
public:
    explicit SetPushNotificationEncryptionKeyRequestHandler(
        const client_server_protocol::SetPushNotificationEncryptionKeyRequest &request);
    ~SetPushNotificationEncryptionKeyRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetPushNotificationEncryptionKeyRequest m_request;
};

} // namespace network_message_processor_impl
